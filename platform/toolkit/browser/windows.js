// Window panes and the focus.

const focusable = ':is(input, select, textarea, button):enabled, a[href], summary, [tabindex="0"]';

/** The open dialogs from the bottom up, each with what had the focus before it. */
let windows = [];

/** The part of the page that takes input. */
const frontLayer = () => windows.at(-1)?.dialog ?? document.body;

function firstShown(container, selector) {
    return [...container.querySelectorAll(selector)].find((element) => element.checkVisibility());
}

function focusWithin(container) {
    const body = container.querySelector('.window-body') ?? container;
    const first = firstShown(body, ':is(.text-field, .text-area, .select):enabled') ?? firstShown(body, focusable);
    (first ?? firstShown(container, focusable))?.focus();
}

function focusComponent(element) {
    if (element.matches(focusable)) element.focus();
    else focusWithin(element);

    // The browser's own bubble says what is wrong, once.
    if (element.hasAttribute('aria-invalid')) {
        element.scrollIntoView({ block: 'center' });
        element.setCustomValidity(element.getAttribute('aria-description'));
        element.reportValidity();
        element.addEventListener('input', () => element.setCustomValidity(''), { once: true });
    }
}

/** Opens the page's dialogs in the order in which they stand. `focused` had the focus before the page changed. */
function arrangeWindows(focused) {
    const dialogs = [...document.querySelectorAll('dialog')];
    let inOrder = 0;
    while (inOrder < windows.length && windows[inOrder].dialog === dialogs[inOrder] && dialogs[inOrder].matches(':modal')) {
        inOrder++;
    }

    const opener = windows[inOrder]?.opener ?? focused;
    const hasClosed = inOrder < windows.length;
    windows = windows.slice(0, inOrder);
    for (const dialog of dialogs.slice(inOrder)) {
        dialog.close();
        dialog.showModal();
        windows.push({ dialog, opener });
        if (dialog.contains(focused)) focused.focus();
        else focusWithin(dialog);
    }

    if (windows.length === inOrder && hasClosed) opener?.focus();
    if (windows.length > 0 && !frontLayer().contains(document.activeElement)) focusWithin(frontLayer());
}

/** Only the server closes a window, so Escape merely asks. */
function askToClose() {
    windows.at(-1)?.dialog.querySelector(':scope > .window-header > .close-button')?.click();
}

document.addEventListener(
    'cancel',
    (event) => {
        if (!event.target.matches('dialog')) return;
        event.preventDefault();
        askToClose();
    },
    true,
);

// A browser may close a dialog although it was told not to.
document.addEventListener('close', ({ target }) => target.open || arrangeWindows(document.activeElement), true);

