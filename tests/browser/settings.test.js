// What each tab of the settings page stores takes effect, and outlasts a restart.

import assert from 'node:assert/strict';
import { existsSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';

import { addRecords, Console, password, startVarnel } from './support/varnel.js';

async function openSettings(admin, name) {
    await admin.goTo('Settings');
    await admin.openTab(name);
    return admin;
}

async function start(t, tab) {
    const varnel = await startVarnel(t, { password });
    return { varnel, admin: await openSettings(await Console.logIn(t, varnel), tab) };
}

async function afterRestart(t, varnel) {
    await varnel.restart();
    return Console.logIn(t, varnel);
}

test('the columns, their order and the first page', async (t) => {
    const { varnel, admin } = await start(t, 'Appearance');
    const headers = ({ page }) => page.locator('thead th:not(.select-cell)').allTextContents();
    await admin.choose('Table', 'Routers');
    await admin.choose('Visible', 'Name');
    await admin.click('Remove');
    await admin.choose('Hidden', 'Owner');
    await admin.click('Add');
    await admin.click('Move up');
    await admin.choose('First page', 'Routers');
    await admin.click('Save');
    assert.equal(await admin.result(), 'Settings saved');
    await admin.inspect('settings-appearance');

    await admin.goTo('Routers');
    assert.deepEqual(await headers(admin), ['Owner', 'IP address']);
    assert.deepEqual(await headers(await afterRestart(t, varnel)), ['Owner', 'IP address']);
});

test('the colours and the title', async (t) => {
    const { varnel, admin } = await start(t, 'Style');
    const hasNewLook = ({ page }, title) =>
        page.waitForFunction(
            (expected) =>
                document.title === expected && getComputedStyle(document.body).backgroundColor === 'rgb(224, 236, 255)',
            title,
        );
    await admin.inspect('settings-style');
    await admin.fill({ 'Main background': 'e0ecff', 'Window title': 'Harbour Wi-Fi' });
    await admin.click('Save');
    await hasNewLook(admin, 'Harbour Wi-Fi: Settings');
    await hasNewLook(await afterRestart(t, varnel), 'Harbour Wi-Fi: Users');
});

test('a template', async (t) => {
    const { varnel, admin } = await start(t, 'Templates');
    await addRecords(varnel, 'user', [{ name: 'ann' }]);
    await admin.choose('Name', 'Vouchers');
    await admin.inspect('settings-templates');
    await admin.click('Create new template');
    await admin.fill({ Name: 'Door signs' });
    await admin.click('Create');
    await admin.fill({ Header: '<h1>Guests</h1>', Row: '<p>Welcome, %u_username%</p>' });
    await admin.click('Save');
    assert.equal(await admin.result(), 'Template saved');

    const later = await afterRestart(t, varnel);
    await later.select('ann');
    await later.pick('Generate', 'Door signs');
    const [printed] = await Promise.all([later.page.waitForEvent('popup'), later.click('Generate')]);
    await printed.getByRole('heading', { name: 'Guests' }).waitFor();
    await printed.getByText('Welcome, ann').waitFor();
});

test('the default language, and deleting another', async (t) => {
    const { varnel, admin } = await start(t, 'Language');
    const file = (name) => path.join(varnel.dataDir, 'pckg', `${name}.lng`);
    writeFileSync(file('de'), '"X-Poedit-Language: Deutsch\\n"\nmsgid "log in"\nmsgstr "Anmelden"\n');
    writeFileSync(file('da'), '"X-Poedit-Language: Dansk\\n"\n');
    await admin.click('Refresh list');
    await admin.choose('Default', 'Deutsch');
    await admin.click('Save');
    await admin.input('Dansk').check();
    await admin.inspect('settings-language');
    await admin.click('Delete');
    assert.deepEqual([existsSync(file('da')), existsSync(file('de'))], [false, true]);

    await varnel.restart();
    const visitor = await Console.visit(t, varnel, '/varnel');
    await visitor.button('Anmelden').waitFor();
});

test('the gateways, whose secrets are never shown', async (t) => {
    const { varnel, admin } = await start(t, 'Payment gateways');
    const assertSecretsHidden = async (browser) => {
        for (const name of ['Change Transaction Key', 'Change MD5 Value']) {
            const input = browser.input(name).and(browser.page.locator('input'));
            assert.equal(await input.inputValue(), '');
            assert.ok(await input.getAttribute('placeholder'), `${name} does not look set`);
        }
        assert.doesNotMatch(await browser.page.content(), /hush/);
    };
    await admin.input('Enabled', admin.group('Authorize.Net')).check();
    await admin.fill({ 'API Login ID': 'harbour', 'Title for users': 'Credit card' });
    for (const secret of await admin.page.locator('[type=password]').all()) await secret.fill('hush');
    await admin.click('Save');
    assert.equal(await admin.result(), 'Operations successful');
    await assertSecretsHidden(admin);
    await admin.inspect('settings-gateways');

    await addRecords(varnel, 'user', [{ name: 'ann', password: 'secret' }]);
    await addRecords(varnel, 'profile', [{ name: 'Day', price: 150 }]);
    const later = await openSettings(await afterRestart(t, varnel), 'Payment gateways');
    assert.equal(await later.input('API Login ID').inputValue(), 'harbour');
    await assertSecretsHidden(later);

    const ann = await Console.visit(t, varnel, '/user');
    await ann.submitLogin('ann', 'secret');
    await ann.openTab('Profile');
    await ann.page.getByText('Credit card').waitFor();
});

test('the signup settings', async (t) => {
    const { varnel, admin } = await start(t, 'Signup');
    await admin.inspect('settings-signup');
    await admin.input('Signup allowed').check();
    await admin.fill({ 'Signup email subject': 'Welcome', 'Signup email body': 'Hello,\n<b>%u_username%</b>' });
    await admin.click('Save');

    const later = await openSettings(await afterRestart(t, varnel), 'Signup');
    assert.ok(await later.input('Signup allowed').isChecked());
    assert.equal(await later.input('Signup email subject').inputValue(), 'Welcome');
    assert.equal(await later.input('Signup email body').inputValue(), 'Hello,\n<b>%u_username%</b>');
});
