// The result line, and what the script has to say about the connection.

const successShownMs = 6000;
const texts = document.body.dataset;

function createElement(tag, className, role) {
    const element = Object.assign(document.createElement(tag), { className });
    if (role) element.setAttribute('role', role);
    return element;
}

const notices = createElement('div', 'notices');
/** It is there before its text, or a screen reader would not announce that. */
const statusLine = notices.appendChild(createElement('div', 'notice-slot', 'status'));
let resultNotice = null;
let connectionNotice = null;

/** All that lies outside the top dialog is inert, and neither announced nor clickable. */
function keepNoticesInFront() {
    if (notices.parentNode !== frontLayer()) frontLayer().append(notices);
}

function addNotice(text, isError) {
    const notice = isError ? createElement('div', 'notice error', 'alert') : createElement('div', 'notice');
    notice.appendChild(createElement('span', 'notice-text')).textContent = text;
    return (isError ? notices : statusLine).appendChild(notice);
}

function clearResult() {
    resultNotice?.remove();
}

function showResult(text, isError) {
    clearResult();
    if (!text) return;
    const notice = (resultNotice = addNotice(text, isError));
    const dismiss = notice.appendChild(createElement('button', 'close-button'));
    dismiss.setAttribute('aria-label', texts.close);
    dismiss.addEventListener('click', clearResult);
    if (!isError) setTimeout(() => notice.remove(), successShownMs);
}

/** Stays until the next call; without a text, the connection is in order. */
function showConnection(text, offerReload = false) {
    if (text && connectionNotice?.firstChild.textContent === text) return;
    connectionNotice?.remove();
    connectionNotice = text ? addNotice(text, true) : null;
    if (!offerReload) return;
    const button = connectionNotice.appendChild(createElement('button', 'button'));
    button.textContent = texts.reload;
    button.addEventListener('click', () => location.reload());
}

