// Menu bars and tabs, by mouse and by keyboard.

const openers = '.menu-item[aria-haspopup]';

/** The items of a bar or a drop-down, without those of the groups in it. */
const itemsOf = (menu) => [...menu.querySelectorAll(':scope > .menu-item, :scope > .menu-group > .menu-item')];
const menuOf = (item) => item.closest('.menu, .menu-bar');

/** The item that a key leads to from `item`, round the ends; undefined for another key. */
function stepAmong(items, item, key, [back, forth]) {
    const index = items.indexOf(item);
    const target = { [back]: index - 1, [forth]: (index + 1) % items.length, Home: 0, End: -1 }[key];
    return target === undefined ? undefined : items.at(target);
}

/** Closes every drop-down but those around `element`. */
function closeMenus(element) {
    for (const opener of document.querySelectorAll('[aria-expanded="true"]')) {
        if (!opener.parentElement.contains(element)) opener.setAttribute('aria-expanded', 'false');
    }
}

function openMenu(opener, focusAt) {
    closeMenus(opener);
    opener.setAttribute('aria-expanded', 'true');
    (focusAt === undefined ? opener : itemsOf(opener.nextElementSibling).at(focusAt))?.focus();
}

/** Closes the drop-downs and leaves the focus on the bar. */
function leaveMenu(item) {
    item.closest('.menu-bar > .menu-group')?.firstElementChild.focus();
    closeMenus(null);
}

function onMenuClick(item, byKeyboard) {
    if (!item.matches(openers) || item.getAttribute('aria-expanded') === 'true') leaveMenu(item);
    else openMenu(item, byKeyboard ? 0 : undefined);
}

/** Returns whether the key meant something. */
function onMenuKey(item, key) {
    const bar = item.closest('.menu-bar');
    const isOpen = bar.querySelector('[aria-expanded="true"]') !== null;
    const isOnBar = menuOf(item) === bar;
    if (key === 'Escape' && isOpen) {
        leaveMenu(item);
        return true;
    }
    if (isOnBar && item.matches(openers) && (key === 'ArrowDown' || key === 'ArrowUp')) {
        openMenu(item, key === 'ArrowDown' ? 0 : -1);
        return true;
    }

    const barItem = item.closest('.menu-bar > .menu-group')?.firstElementChild ?? item;
    const within = isOnBar ? undefined : stepAmong(itemsOf(menuOf(item)), item, key, ['ArrowUp', 'ArrowDown']);
    const next = within ?? stepAmong(itemsOf(bar), barItem, key, ['ArrowLeft', 'ArrowRight']);
    next?.focus();
    if (next && !within && isOpen && next.matches(openers)) openMenu(next, 0);
    return next !== undefined;
}

function onTabKey(tab, key) {
    const next = stepAmong([...tab.parentElement.children], tab, key, ['ArrowLeft', 'ArrowRight']);
    next?.focus();
    next?.click();
    return next !== undefined;
}

document.addEventListener('focusin', ({ target }) => closeMenus(target));

