// Sends clicks and keys to where they belong, and starts the page.

const actionOf = (element) => `${componentOf(element).id}:${element.dataset.action}`;

function act(element) {
    send(actionOf(element));
}

/** What follows every drawing. `focused` had the focus before it. */
function settlePage(focused) {
    arrangeWindows(focused);
    keepNoticesInFront();
    nameInputs();
    showHeldPasswords();
    document.querySelectorAll('table').forEach(updateSelectAll);
}

/** The function that it returns scrolls back to the top wherever another page, or page of rows, has come since. */
function watchContent() {
    const firstOf = (area) => area.querySelector(area.matches('.table') ? 'tbody tr' : '*');
    const before = [...document.querySelectorAll('.split-main, .table')].map((area) => [area, firstOf(area)]);
    return () => {
        for (const [area, first] of before) {
            if (firstOf(area) !== first) (area.matches('.table') ? area : window).scrollTo({ top: 0 });
        }
    };
}

function onClick(event) {
    const { target, detail: clickCount } = event;
    closeMenus(target);
    const control = target.closest('button, summary, a[data-features], tbody tr');
    if (!control) return;

    if (control.matches('.menu-item')) onMenuClick(control, clickCount === 0);
    if (control.matches('summary')) {
        noteEdit(control.parentElement);
    } else if (control.matches('a')) {
        if (openLink(control)) event.preventDefault();
    } else if (control.matches('tr')) {
        onRowClick(control, target);
    } else if (control.dataset.action) {
        // The second half of a double click means nothing new.
        if (clickCount < 2 || !waiting.some((request) => request.action === actionOf(control))) act(control);
    }
}

/** Returns whether the key meant something. */
function onKey({ target, key }) {
    if (target.matches('.menu-item') && onMenuKey(target, key)) return true;
    if (key === 'Escape' && windows.length > 0) {
        askToClose();
        return true;
    }
    if (key === 'Enter' && target.matches('.text-field')) {
        onEnter(target);
        return true;
    }
    if (target.matches('.tab')) return onTabKey(target, key);
    const row = target.closest('tbody tr');
    return row !== null && onRowKey(row, target, key);
}

document.addEventListener('click', onClick);
document.addEventListener('keydown', (event) => {
    if (event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
    // A key that is held down must not save or close again and again.
    const isHeld = event.repeat && (event.key === 'Escape' || (event.key === 'Enter' && !event.target.matches('textarea')));
    if (isHeld || onKey(event)) event.preventDefault();
});
document.addEventListener('visibilitychange', () => document.hidden || poll());

const initialState = document.getElementById('state');
initialState.remove();
settlePage(null);
const card = document.querySelector('.card');
if (card && windows.length === 0) focusWithin(card);
sayIfSessionEnded();
takeState(initialState);
showBusy(false);
