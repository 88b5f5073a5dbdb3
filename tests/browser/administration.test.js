// An administrator's daily work, from the first login on.

import assert from 'node:assert/strict';
import test from 'node:test';

import { addRecords, Console, password, radclient, startVarnel } from './support/varnel.js';

async function finishSetup(admin, chosenPassword = password) {
    await admin.fill({ Password: chosenPassword, Currency: 'EUR' }, admin.group('Customer'));
    await admin.fill({ 'IP address': '127.0.0.1', Secret: 'shared' });
    await admin.fill({ Login: 'first', Password: 'pw' }, admin.group('Add user'));
    await admin.inspect('setup');
    await admin.click('Done');
    assert.equal(await admin.result(), 'Setup complete');
}

async function createProfile(admin, name, values) {
    await admin.goTo('Profiles');
    await admin.click('Create new profile');
    await admin.fill({ Name: name });
    await admin.inspect('create-profile');
    await admin.click('Create');
    await admin.fill(values);
}

/** Both halves of the day, so that the profile holds whenever the test runs. */
async function addTwoPeriods(admin) {
    await admin.click('Add new limitation');
    await admin.fill({ 'Till time': '12:00:00' });
    await admin.click('New limit');
    await admin.fill({ Name: 'One giga', Download: '1G' });
    await admin.inspect('new-limitation');
    await admin.click('Add');
    await admin.click('Add');

    await admin.click('Add new limitation');
    await admin.fill({ Time: '12:00:00' });
    await admin.input('One giga').check();
    await admin.click('Add');
    assert.equal(await admin.top.locator('tbody tr').count(), 2);
}

async function addUser(admin, name) {
    await admin.pick('Add', 'One');
    await admin.fill({ Username: name });
    await admin.click('Add');
}

test('a new operator sets up, adds a user, sees it online and closes its session', async (t) => {
    const varnel = await startVarnel(t);
    const admin = await Console.visit(t, varnel, '/varnel');
    await admin.submitLogin('admin', '');
    await finishSetup(admin);
    await createProfile(admin, 'Day pass', { Validity: '1d', Price: '1.50' });
    await admin.click('Save profile');
    await addTwoPeriods(admin);

    await admin.goTo('Users');
    await admin.pick('Add', 'One');
    await admin.fill({ Username: 'ann', Password: 'secret' });
    await admin.choose('Assign profile', 'Day pass (1.50 EUR)');
    await admin.inspect('new-user');
    await admin.click('Add');
    assert.equal(await admin.result(), 'Operation successful');

    const ann = { 'User-Name': 'ann', 'NAS-Port': 7 };
    const logIn = (secret) => radclient(varnel, 'auth', 'shared', { ...ann, 'User-Password': secret });
    assert.equal((await logIn('wrong')).code, 'Access-Reject');
    assert.equal((await logIn('secret')).code, 'Access-Accept');
    const session = { ...ann, 'Acct-Session-Id': '81', 'Framed-IP-Address': '10.5.0.2' };
    for (const report of [
        { 'Acct-Status-Type': 'Start' },
        { 'Acct-Status-Type': 'Interim-Update', 'Acct-Session-Time': 60, 'Acct-Output-Octets': 3 << 20 },
    ]) {
        assert.equal((await radclient(varnel, 'acct', 'shared', { ...session, ...report })).code, 'Accounting-Response');
    }

    for (const name of ['Active users', 'Active sessions', 'Sessions', 'Logs', 'Payments']) {
        await admin.goTo(name);
        assert.equal(await admin.cell('ann').count(), 1, name);
        assert.equal(await admin.total(), 1, name);
        await admin.inspect(name);
        await admin.open('ann');
        await admin.inspectAndClose(`${name}-form`);
    }

    await admin.goTo('Users');
    await admin.open('ann');
    await admin.unfold('Actual profile');
    await admin.click('Add new profile');
    await admin.group('All profiles').getByText('Waiting').waitFor();
    await admin.inspect('user-profiles');
    await admin.click('Show sessions');
    await admin.cell('3.0 MiB').waitFor();
    await admin.inspectAndClose('user-sessions');
    await admin.close();

    await admin.goTo('Active sessions');
    await admin.select('ann');
    await admin.pick('Edit', 'Close');
    await admin.inspect('question');
    await admin.click('Confirm');
    assert.equal(await admin.result(), 'Operations successful');
    assert.equal(await admin.total(), 0);
    await admin.goTo('Active users');
    assert.equal(await admin.total(), 0);
});

test('a system started with a password shows the setup and keeps that password', async (t) => {
    const varnel = await startVarnel(t, { password });
    const admin = await Console.visit(t, varnel, '/varnel');
    await admin.submitLogin('admin', password);
    await finishSetup(admin, '');

    await varnel.restart();
    const again = await Console.visit(t, varnel, '/varnel');
    await again.submitLogin('admin', password);
    await again.page.getByRole('navigation').waitFor();
    assert.equal(await again.button('Done').count(), 0);
});

test('a batch of 999 users is paged, sorted, searched, changed and removed', async (t) => {
    const varnel = await startVarnel(t, { password });
    const admin = await Console.logIn(t, varnel);
    const { page } = admin;
    await createProfile(admin, 'Voucher', { Price: '1' });
    await admin.choose('Starts', 'Now');
    await admin.click('Save profile');

    await admin.goTo('Users');
    await admin.pick('Add', 'Batch');
    await admin.fill({ 'Number of users': '999', 'Username prefix': 'v-' });
    await admin.choose('Username length', '12');
    await admin.inspect('batch');
    page.setDefaultTimeout(120_000);
    await admin.click('Add');
    assert.equal(await admin.result(), 'Operations successful');
    await admin.close();
    assert.equal(await admin.total(), 999);

    await admin.click('Username');
    const first = await admin.names();
    assert.deepEqual(first, [...first].sort());
    await admin.click('Last page');
    const last = await admin.names();
    assert.equal(last.length, 99);
    assert.equal(await page.locator('td:text-is("Voucher")').count(), 99);
    await admin.click('Username');
    assert.equal((await admin.names())[0], last.at(-1));
    await admin.search(first[0].slice(2));
    assert.deepEqual(await admin.names(), [first[0]]);
    await admin.search('');

    await admin.select('all');
    await admin.pick('Edit', 'Change');
    await admin.unfold('Private information');
    await admin.fill({ Location: 'Lobby' });
    await admin.inspect('change-users');
    await admin.click('Save');
    assert.equal(await admin.result(), 'Operations successful');
    await admin.select(last.at(-1));
    await admin.pick('Edit', 'Disable');
    assert.equal(await page.locator('tr.disabled').count(), 99);
    await admin.pickAndConfirm('Reset counters');
    assert.equal(await admin.result(), 'Operations successful');
    await admin.inspect('users');

    await admin.goTo('Advanced search');
    const criterion = (index) => page.locator('.SearchCriteria').nth(index);
    await admin.choose('Field', 'Location');
    await admin.fill({ Value: 'lob' });
    await admin.press(criterion(0).getByRole('button'));
    await admin.choose('Field', 'Disabled', criterion(1));
    await admin.press(page.locator('.AdvancedSearchButton'));
    assert.deepEqual(await admin.names(), [last.at(-1)]);
    await admin.inspect('search');

    await admin.goTo('Users');
    await admin.pickAndConfirm('Remove');
    assert.equal(await admin.result(), 'Operations successful');
    assert.equal(await admin.total(), 900);
});

async function addCustomer(admin, login, level) {
    await admin.goTo('Customers');
    await admin.pick('Add', 'New');
    await admin.fill({ Login: login, Password: password });
    await admin.choose('Permissions', level);
}

test('each administrator sees and does what it may, and sees what the others do', async (t) => {
    const varnel = await startVarnel(t, { password });
    const admin = await Console.logIn(t, varnel);
    await addUser(admin, 'ann');
    await addCustomer(admin, 'viewer', 'Read-only');
    await admin.click('Add');
    await addCustomer(admin, 'reseller', 'Full');
    await admin.unfold('Access');
    await admin.top.getByLabel(/Parent.s users/).uncheck();
    await admin.inspect('new-customer');
    await admin.click('Add');

    const viewer = await Console.logIn(t, varnel, 'viewer');
    assert.deepEqual(await viewer.page.getByRole('menubar').getByRole('menuitem').allTextContents(), ['Generate']);
    await viewer.open('ann');
    assert.equal(await viewer.top.locator('input, select, .FormButtons button').count(), 0);
    await viewer.inspectAndClose('read-only-user');

    const reseller = await Console.logIn(t, varnel, 'reseller');
    assert.equal(await reseller.total(), 0);
    await admin.goTo('Users');
    await addUser(reseller, 'bob');
    assert.deepEqual(await reseller.names(), ['bob']);
    await admin.cell('bob').waitFor();

    await admin.goTo('Customers');
    await admin.select('admin');
    await admin.select('viewer');
    await admin.pickAndConfirm('Remove');
    assert.match(await admin.result(), /^1 of 2 items processed: \w/);
    await admin.inspect('customers');
});

test('a refused save says why and keeps what was typed', async (t) => {
    const varnel = await startVarnel(t, { password });
    const admin = await Console.logIn(t, varnel);
    await addUser(admin, 'ann');
    await addUser(admin, 'bob');

    await admin.open('bob');
    await admin.fill({ Username: 'ann' });
    await admin.click('Save');
    assert.match(await admin.result(), /^Operation failed: .*already exists/);

    const other = await Console.logIn(t, varnel);
    await other.select('bob');
    await other.pickAndConfirm('Remove');
    await admin.click('Save');
    assert.equal(await admin.result(), 'Operation failed: the user does not exist');
    assert.equal(await admin.input('Username').inputValue(), 'ann');
    await admin.close();

    await admin.goTo('Routers');
    await admin.pick('Add', 'New');
    await admin.fill({ Name: 'Lobby', 'IP address': '10.0.0.256', 'Shared secret': 'shared' });
    await admin.click('Add');
    assert.equal(await admin.input('IP address').getAttribute('aria-invalid'), 'true');
    await admin.inspect('bad-address');
    await admin.fill({ 'IP address': '10.0.0.25' });
    await admin.click('Add');
    assert.deepEqual(await admin.names(), ['Lobby']);
    await admin.inspect('routers');
});

test("a reseller uses the operator's router, and is told why it may not change or remove it", async (t) => {
    const varnel = await startVarnel(t, { password });
    await addRecords(varnel, 'router', [{ name: 'Lobby', address: '10.0.0.25', secret: 'shared' }]);
    const admin = await Console.logIn(t, varnel);
    await addCustomer(admin, 'reseller', 'Full');
    await admin.click('Add');

    const reseller = await Console.logIn(t, varnel, 'reseller');
    await reseller.goTo('Routers');
    await reseller.open('Lobby');
    await reseller.fill({ Name: 'Mine' });
    await reseller.click('Save');
    const lent = /the router is lent to you by a customer above you: you may use it, but not change or remove it/;
    assert.match(await reseller.result(), new RegExp(`^Operation failed: ${lent.source}`));
    await reseller.inspect('lent-router');
    await reseller.close();

    await reseller.select('Lobby');
    await reseller.pickAndConfirm('Remove');
    assert.match(await reseller.result(), lent);
    assert.deepEqual(await reseller.names(), ['Lobby']);
});
