// What the user has entered and the server does not know yet. It goes along with the next action.

/** In the order of their last change. */
const edited = new Set();

const isBox = (input) => input.type === 'checkbox' || input.type === 'radio';
const isTyped = (input) => input.matches('textarea, .text-field');
const componentOf = (element) => element.closest('[id^="c"]');

function noteEdit(input) {
    edited.delete(input);
    edited.add(input);
}

/** Whether the input holds something that is newer than any answer of the server. */
function isPending(input) {
    const isSame = (other) => other === input || (input.type === 'radio' && input.name && other.name === input.name);
    return [...edited].some(isSame) || waiting.some((request) => [...request.edits.keys()].some(isSame));
}

function readValue(input) {
    if (input.matches('details')) return input.open ? '1' : '0';
    if (isBox(input)) return input.checked ? '1' : '0';
    return input.value;
}

function writeValue(input, value) {
    if (isBox(input)) input.checked = value === '1';
    else if (input.value !== value) input.value = value;
}

function valueAfterRedraw(input, drawn) {
    if (input.type === 'file') return undefined;
    if (isPending(input) || drawn.hasAttribute('data-filled')) return readValue(input);
    if (drawn.matches('select')) return drawn.querySelector('[selected]')?.value ?? '';
    return readValue(drawn);
}

/** Takes the edits that the server would accept now, as a map from each input to its event. */
function takeEdits() {
    const edits = new Map();
    for (const input of edited) {
        if (input.isConnected && !frontLayer().contains(input)) continue;
        edited.delete(input);
        if (input.isConnected) edits.set(input, `${componentOf(input).id}:${input.dataset.input}:${readValue(input)}`);
    }
    return edits;
}

/** A password that the server holds never comes back; dots show that it is there. */
function showHeldPasswords() {
    for (const input of document.querySelectorAll('[data-filled]')) {
        if (!input.value && !isPending(input)) input.placeholder = '••••••••';
    }
}

function clearMarks(input) {
    input.removeAttribute('aria-invalid');
    input.removeAttribute('aria-description');
    if (input.hasAttribute('data-filled')) input.placeholder = '';
}

/** The server first hears the file's size and name, and then draws the address for its bytes if it wants them. */
async function upload(input) {
    const [file] = input.files;
    if (!file) return;
    await send(`${input.id}:${file.size}:${file.name}`);
    // However it ends, the server knows and its next answers tell.
    if (input.dataset.upload) await fetch(input.dataset.upload, { method: 'POST', body: file }).catch(() => {});
    input.value = '';
    poll();
}

function onEnter(input) {
    if (input.hasAttribute('data-enter')) return send(`${input.id}::`);
    const primary = input.closest('.window-pane, .tab-panel, .content-pane').querySelector('.primary:enabled');
    if (primary && !input.matches('.page-number')) return primary.click();
    if (input.hasAttribute('data-eager') && edited.has(input)) send();
}

document.addEventListener('input', ({ target }) => {
    if (!target.hasAttribute('data-input')) return;
    noteEdit(target);
    clearMarks(target);
});

document.addEventListener('change', ({ target }) => {
    if (target.type === 'file') upload(target);
    else if (target.hasAttribute('data-eager') && edited.has(target)) send();
});

