// Turns the page's elements into what the server drew, in place, so that focus, caret and scroll positions survive.

/** Attributes that the browser or this script set, of which the server knows nothing. */
function isBrowsersOwn(element, name) {
    if (name === 'open') return element.matches('dialog') || isPending(element);
    if (name === 'aria-invalid') return isPending(element);
    return name === 'aria-expanded';
}

function morphAttributes(element, drawn) {
    for (const name of element.getAttributeNames()) {
        if (!drawn.hasAttribute(name) && !isBrowsersOwn(element, name)) element.removeAttribute(name);
    }
    for (const { name, value } of drawn.attributes) {
        if (element.getAttribute(name) !== value && !isBrowsersOwn(element, name)) element.setAttribute(name, value);
    }
}

const isStub = (node) => node.nodeType === Node.ELEMENT_NODE && node.hasAttribute('data-keep');

function findKept(stub) {
    const kept = document.getElementById(stub.id);
    if (!kept) throw new Error(`the page lacks ${stub.id}`);
    return kept;
}

/** Makes a drawn node fit for the page, by putting what its stubs stand for in their place. */
function adopt(drawn) {
    for (const stub of drawn.querySelectorAll?.('[data-keep]') ?? []) stub.replaceWith(findKept(stub));
    return drawn;
}

function morphChildren(parent, drawnParent) {
    const present = [...parent.childNodes].filter((node) => node !== notices);
    const byId = new Map(present.filter((node) => node.id).map((node) => [node.id, node]));
    const nameless = present.filter((node) => !node.id);

    const wanted = [...drawnParent.childNodes].map((drawn) => {
        if (isStub(drawn)) return findKept(drawn);
        if (drawn.id) return byId.has(drawn.id) ? morph(byId.get(drawn.id), drawn) : adopt(drawn);
        const index = nameless.findIndex((node) => node.nodeName === drawn.nodeName);
        return index < 0 ? adopt(drawn) : morph(nameless.splice(index, 1)[0], drawn);
    });

    // A node that moves loses the focus, so what goes is removed before anything is put in order.
    const staying = new Set(wanted);
    for (const node of present) {
        if (!staying.has(node) && node.parentNode === parent) node.remove();
    }
    let next = parent.firstChild;
    for (const node of wanted) {
        if (node === next) next = next.nextSibling;
        else parent.insertBefore(node, next);
    }
}

/** Returns the node that now stands for `drawn`: `node` itself, unless they differ in kind. */
function morph(node, drawn) {
    if (node.nodeName !== drawn.nodeName) return adopt(drawn);
    if (node.nodeType === Node.TEXT_NODE) {
        if (node.data !== drawn.data) node.data = drawn.data;
        return node;
    }

    const value = drawn.matches('input, select, textarea') ? valueAfterRedraw(node, drawn) : undefined;
    morphAttributes(node, drawn);
    morphChildren(node, drawn);
    if (value !== undefined) writeValue(node, value);
    return node;
}

function redrawComponent(drawn) {
    const element = findKept(drawn);
    const result = morph(element, drawn);
    if (result !== element) element.replaceWith(result);
}

