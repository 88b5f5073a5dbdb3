// Gives inputs their accessible names. It is done here, on the page as it stands, because a label and its input are
// redrawn apart.

const namedInputs = '.text-field[id], .text-area, .select, .list-box, .upload-field, .toggle > input, .progress';
const nameBoundary = '.window-body, .field-group-body, .tab-panel, .table-container, .split-main, .split-side';

/** The nearest label before the element in its container. Unless `pastInputs`, only buttons may stand between. */
function labelBefore(element, pastInputs) {
    for (let other = element.previousElementSibling; other; other = other.previousElementSibling) {
        if (other.matches('label.label') && /[\p{L}\p{N}]/u.test(other.textContent)) return other;
        if (!pastInputs && !other.matches('.button, .label')) return null;
    }
    return null;
}

/** The label of the input, or of the composite around it, and the element that it stands before. */
function findLabel(input, pastInputs) {
    for (let element = componentOf(input); element && !element.matches(nameBoundary); element = element.parentElement) {
        const label = labelBefore(element, pastInputs);
        if (label) return { label, element };
    }
    return {};
}

function nameInput(input) {
    const { label, element } = findLabel(input, false);
    const isShared = element?.querySelectorAll(namedInputs).length > 1;

    input.removeAttribute('aria-labelledby');
    if (input.matches('.toggle > :not(:only-child)')) return;
    const hint = componentOf(input).title || input.getAttribute('aria-label') || input.getAttribute('placeholder');
    if (hint && (!label || isShared)) {
        input.setAttribute('aria-label', hint);
        return;
    }
    const name = label ?? findLabel(input, true).label;
    if (name) input.setAttribute('aria-labelledby', name.id);
    if (label && !isShared && input.id) label.htmlFor = input.id;
}

/** A label before a composite of several inputs names them as a group. */
function nameComposite(composite) {
    const label = labelBefore(composite, false);
    if (!label || composite.querySelectorAll(namedInputs).length < 2) return;
    composite.setAttribute('role', 'group');
    composite.setAttribute('aria-labelledby', label.id);
}

function nameInputs() {
    document.querySelectorAll('.label ~ :is(.row, .column, .grid, .ordering-list)').forEach(nameComposite);
    document.querySelectorAll(namedInputs).forEach(nameInput);
}

