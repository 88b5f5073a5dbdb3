// The conversation with the server: one request at a time, actions in their order, and polls in between.

const retryMs = 2000;
const patienceMs = 120000;
const sessionEndedStatuses = [403, 410];
const endedKey = 'varnel.sessionEnded';

/** The requests that have no answer yet; the first is under way. */
const waiting = [];
/** The turn and revision of the last answer, which the next request quotes. */
let seen = {};
let pollTimer = 0;
let hasEnded = false;
/** Set while the page is one that replaced an ended session and has not been heard by the server yet. */
let isUnproven = false;

/** Sends the edits, and the action if there is one. Settles once the answer is on the page. */
function send(action) {
    return enqueue({ action, edits: takeEdits() });
}

function poll() {
    if (waiting.length === 0) enqueue({ isPoll: true, edits: new Map() });
}

function schedulePoll(delayMs) {
    clearTimeout(pollTimer);
    pollTimer = setTimeout(poll, delayMs);
}

function showBusy(isBusy) {
    if (isBusy) document.body.setAttribute('aria-busy', 'true');
    else document.body.removeAttribute('aria-busy');
}

let lastTurnTaken = Promise.resolve();

function enqueue(request) {
    waiting.push(request);
    if (!request.isPoll) showBusy(true);
    lastTurnTaken = lastTurnTaken.then(async () => {
        if (!hasEnded) await exchange(request);
        forget(request);
        showBusy(waiting.some((each) => !each.isPoll));
    });
    return lastTurnTaken;
}

function forget(request) {
    if (waiting[0] === request) waiting.shift();
}

async function exchange(request) {
    const body = new URLSearchParams({ token: document.body.dataset.token, ...seen });
    [...request.edits.values()].forEach((event, number) => body.set(`input${number}`, event));
    if (request.action) body.set('action', request.action);
    if (request.isPoll) body.set('poll', '1');

    let markup;
    try {
        const signal = AbortSignal.timeout(patienceMs);
        const response = await fetch(`${location.pathname}?exchange`, { method: 'POST', body, signal });
        if (sessionEndedStatuses.includes(response.status)) return endSession();
        if (!response.ok) return takeBack(request, () => showResult(response.statusText || texts.serverLost, true));
        markup = await response.text();
    } catch {
        return takeBack(request, () => showConnection(texts.serverLost));
    }

    isUnproven = false;
    showConnection(null);
    // An answer that does not fit the page is a fault of ours, which a reload mends.
    await takeAnswer(request, markup).catch((error) => {
        reportError(error);
        location.reload();
    });
}

/** An action that got no answer is not repeated, since it may have been applied; what was entered is kept. */
function takeBack(request, tell) {
    request.edits.forEach((_, input) => edited.add(input));
    tell();
    schedulePoll(retryMs);
}

async function takeAnswer(request, markup) {
    const template = Object.assign(document.createElement('template'), { innerHTML: markup });
    const components = [...template.content.children];
    const state = components.pop();
    const switchStyleSheet = await loadStyleSheet(state.dataset.styleSheet);

    forget(request);
    const isStale = state.dataset.outcome === 'stale';
    if (isStale) [...request.edits.keys()].filter(isTyped).forEach((input) => edited.add(input));
    if (request.action) clearResult();

    const focused = document.activeElement;
    const scrollNewContent = request.isPoll ? () => {} : watchContent();
    switchStyleSheet();
    components.forEach(redrawComponent);
    scrollNewContent();
    if (components.length > 0) settlePage(focused);
    if (isStale) showResult(texts.pageChanged, true);
    takeState(state);
}

/** Loads a new style sheet without using it. The function that it returns switches over at once. */
async function loadStyleSheet(url) {
    const old = document.getElementById('style-sheet');
    if ((old?.getAttribute('href') ?? '') === url) return () => {};

    const link = Object.assign(document.createElement('link'), { rel: 'stylesheet', media: 'not all', href: url });
    if (url) await new Promise((resolve) => document.head.append(Object.assign(link, { onload: resolve, onerror: resolve })));
    return () => {
        old?.remove();
        Object.assign(link, { id: 'style-sheet', media: 'all' });
    };
}

function takeState(state) {
    const { turn, revision, pollIn, title, focus, result, error } = state.dataset;
    seen = { turn, revision };
    if (document.title !== title) document.title = title;
    if ((error ?? result) !== undefined) showResult(error ?? result, error !== undefined);
    const component = document.getElementById(focus);
    if (component) focusComponent(component);
    [...state.children].forEach(runCommand);
    schedulePoll(Number(pollIn));
}

function openLink(link) {
    return window.open(link.getAttribute('href'), link.target, link.dataset.features);
}

function runCommand(command) {
    if (command.matches('a')) {
        openLink(command);
        return;
    }
    // The form's own members may be shadowed by inputs of the same name.
    document.body.append(command);
    HTMLFormElement.prototype.submit.call(command);
}

/** Leads to a working page by itself, but not from a tab in the background, and never twice in a row. */
function endSession() {
    hasEnded = true;
    showConnection(texts.sessionEnded, true);
    if (isUnproven) return;
    const reload = () =>
        withStorage((storage) => {
            storage.setItem(endedKey, '1');
            location.reload();
        });
    if (document.hasFocus()) reload();
    else window.addEventListener('focus', reload, { once: true });
}

function sayIfSessionEnded() {
    withStorage((storage) => {
        isUnproven = storage.getItem(endedKey) !== null;
        storage.removeItem(endedKey);
    });
    if (isUnproven) showResult(texts.sessionEnded, true);
}

function withStorage(use) {
    try {
        use(sessionStorage);
    } catch {
        // A browser that blocks cookies blocks this too; the notice's button still works.
    }
}

