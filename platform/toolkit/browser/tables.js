// A table's rows, by mouse and by keyboard.

const selectBoxOf = (row) => row.querySelector('.select-cell input');

/** The header's box follows the rows' boxes, which the server does not draw again for one tick. */
function updateSelectAll(table) {
    const all = table.querySelector('thead input');
    if (!all || isPending(all)) return;
    const boxes = [...table.querySelectorAll('tbody .select-cell input')];
    all.checked = boxes.every((box) => box.checked);
    all.indeterminate = !all.checked && boxes.some((box) => box.checked);
}

function onRowClick(row, target) {
    const isMarkingText = getSelection().type === 'Range' && row.contains(getSelection().anchorNode);
    if (target.matches('input') || isMarkingText) return;
    if (target.closest('.select-cell') || !row.dataset.action) selectBoxOf(row)?.click();
    else act(row);
}

/** Returns whether the key meant something. */
function onRowKey(row, target, key) {
    const rows = [...row.parentElement.children];
    const next = { ArrowUp: row.previousElementSibling, ArrowDown: row.nextElementSibling, Home: rows[0], End: rows.at(-1) }[key];
    if (next !== undefined) next?.focus();
    else if (key === 'Enter' && row.dataset.action) act(row);
    else if ((key === ' ' || key === 'Enter') && target === row) selectBoxOf(row)?.click();
    else return false;
    return true;
}

document.addEventListener('change', ({ target }) => {
    if (target.matches('tbody .select-cell input')) updateSelectAll(target.closest('table'));
});

