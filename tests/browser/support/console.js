import { assertAccessible, openPage, screenshot } from './browser.js';

/** A browser on the administrator's pages. Each step returns once the server's answer is on the page. */
export class Console {
    static async logIn(t, varnel, login, password) {
        const admin = new Console(await openPage(t, varnel.url('/varnel')));
        await admin.fill({ Login: login, Password: password });
        await admin.click('Log in');
        return admin;
    }

    constructor(page) {
        this.page = page;
    }

    /** The window on top, or else the page. */
    get top() {
        return this.page.locator('body, dialog[open]').last();
    }

    async settle() {
        await this.page.locator('body:not([aria-busy])').waitFor();
    }

    async press(locator) {
        await locator.click();
        await this.settle();
    }

    click(name) {
        return this.press(this.top.getByRole('button', { name, exact: true }));
    }

    /** The two pages of what is active have a count before their name. */
    goTo(name) {
        return this.press(this.page.getByRole('navigation').getByRole('button', { name: new RegExp(`^(\\d+ )?${name}$`) }));
    }

    async pick(group, entry) {
        await this.page.getByRole('menuitem', { name: group, exact: true }).click();
        await this.press(this.page.getByRole('menuitem', { name: entry, exact: true }));
    }

    async pickAndConfirm(entry) {
        await this.pick('Edit', entry);
        await this.click('Confirm');
    }

    input(label, scope = this.top) {
        return scope.getByLabel(new RegExp(`^${label}:?\\s*$`));
    }

    async fill(values, scope = this.top) {
        for (const [label, value] of Object.entries(values)) await this.input(label, scope).fill(value);
    }

    async choose(label, entry, scope = this.top) {
        await this.input(label, scope).selectOption({ label: entry });
        await this.settle();
    }

    group(title) {
        return this.top.locator('details').filter({ has: this.page.locator(`summary:text-is("${title}")`) });
    }

    unfold(title) {
        return this.group(title).locator('summary').click();
    }

    cell(text) {
        return this.top.getByRole('cell', { name: text, exact: true });
    }

    open(text) {
        return this.press(this.cell(text).first());
    }

    select(name) {
        return this.press(this.top.getByLabel(`Select ${name}`, { exact: true }));
    }

    async search(text) {
        await this.page.locator('.search-box input').fill(text);
        await this.page.keyboard.press('Enter');
        await this.settle();
    }

    names() {
        return this.top.locator('tbody .select-cell + td').allTextContents();
    }

    async total() {
        return Number((await this.top.locator('.pager-total').textContent()).match(/\d+/)[0]);
    }

    result() {
        return this.page.locator('.notice-text').textContent();
    }

    async inspect(name) {
        await screenshot(this.page, `admin-${name}`);
        await assertAccessible(this.page);
    }

    async inspectAndClose(name) {
        await this.inspect(name);
        await this.close();
    }

    close() {
        return this.press(this.top.locator('.window-header').getByRole('button'));
    }
}
