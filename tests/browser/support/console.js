import { button, inspect, openPage, settle } from './browser.js';
import { password as adminPassword } from './server.js';

/** A browser on the administrator's or the subscriber's pages. Each step returns once the answer is on the page. */
export class Console {
    /** A new visitor at that path. The options are those of `openPage`. */
    static async visit(t, varnel, path, options) {
        return new Console(await openPage(t, varnel.url(path), options));
    }

    /** A new visitor who has logged in as an administrator, past the first-run setup that a new system shows. */
    static async logIn(t, varnel, login = 'admin', password = adminPassword) {
        const admin = await Console.visit(t, varnel, '/varnel');
        await admin.submitLogin(login, password);
        const skip = admin.button('Skip');
        if ((await skip.count()) > 0) await admin.press(skip);
        return admin;
    }

    /** "admin" at that page of the main menu. */
    static async at(t, varnel, name) {
        const admin = await Console.logIn(t, varnel);
        await admin.goTo(name);
        return admin;
    }

    constructor(page) {
        this.page = page;
    }

    /** The window on top, or else the page. */
    get top() {
        return this.page.locator('body, dialog[open]').last();
    }

    settle() {
        return settle(this.page);
    }

    async press(locator) {
        await locator.click();
        await this.settle();
    }

    button(name, scope = this.top) {
        return button(scope, name);
    }

    click(name) {
        return this.press(this.button(name));
    }

    async submitLogin(login, password) {
        await this.fill({ Login: login, Password: password });
        await this.page.keyboard.press('Enter');
        // The password is checked while the page polls. Then the form is gone, or it says why and puts the focus
        // back on the login.
        await this.page.waitForFunction(
            () => !document.querySelector('.LoginForm') || document.activeElement?.autocomplete === 'username',
        );
        await this.settle();
    }

    /** The two pages of what is active have a count before their name. */
    goTo(name) {
        return this.press(this.button(new RegExp(`^(\\d+ )?${name}$`), this.page.getByRole('navigation')));
    }

    openTab(name) {
        return this.press(this.page.getByRole('tab', { name }));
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

    inspect(name) {
        return inspect(this.page, name);
    }

    async inspectAndClose(name) {
        await this.inspect(name);
        await this.close();
    }

    close() {
        return this.press(this.top.locator('.window-header').getByRole('button'));
    }
}
