const stacks = new WeakMap();

/** Runs `step` when the test ends. Unlike with `t.after`, later steps run first, and a failure skips none. */
export function atEnd(t, step) {
    if (!stacks.has(t)) {
        stacks.set(t, []);
        t.after(async () => {
            const errors = [];
            for (const each of stacks.get(t).reverse()) {
                try {
                    await each();
                } catch (error) {
                    errors.push(error);
                }
            }
            if (errors.length > 0) throw new Error(errors.map((error) => error.message).join('\n\n'));
        });
    }
    stacks.get(t).push(step);
}
