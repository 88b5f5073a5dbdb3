// What an action says it did: nothing that nobody sees, no failure where the outcome is open, and what routers answer.

import assert from 'node:assert/strict';
import test from 'node:test';

import { addRecords, Console, password, radclient, startRouter, startVarnel } from './support/varnel.js';

const secret = 'shared';

test('a quick search starts from nothing selected, so that its ticks do not outlast it', async (t) => {
    const varnel = await startVarnel(t, { password });
    await addRecords(varnel, 'user', [{ name: 'ann' }, { name: 'anna' }, { name: 'bob' }]);
    const admin = await Console.at(t, varnel, 'Users');
    await admin.select('ann');

    await admin.search('bob');
    await admin.select('bob');
    await admin.search('');
    for (const name of ['ann', 'bob']) {
        assert.equal(await admin.top.getByLabel(`Select ${name}`, { exact: true }).isChecked(), false, name);
    }
    await admin.pick('Edit', 'Disable');
    assert.equal(await admin.page.locator('tr.disabled').count(), 0);
    assert.equal(await admin.total(), 3);
});

test('a removal that the stalled service does not answer is not called failed, and the table follows it', async (t) => {
    const varnel = await startVarnel(t, { password });
    await addRecords(varnel, 'router', [{ address: '127.0.0.1', secret }]);
    await addRecords(varnel, 'user', [{ name: 'ann', password: 'wonderland' }]);
    const refused = await radclient(varnel, 'auth', secret, { 'User-Name': 'ann', 'User-Password': 'wrong' });
    assert.equal(refused.code, 'Access-Reject');
    const admin = await Console.at(t, varnel, 'Logs');
    await admin.cell('ann').waitFor();

    varnel.stallService();
    await admin.pickAndConfirm('Remove all');
    assert.match(await admin.result(), /^The outcome is unknown: the database service did not answer in time/);
    assert.equal(await admin.page.getByRole('alert').count(), 1);
    await admin.cell('ann').waitFor();
    await admin.inspect('outcome-unknown');

    varnel.resumeService();
    await admin.cell('ann').waitFor({ state: 'detached' });
    assert.equal(await admin.total(), 0);
});

test('closing sessions says for how many the router refused or did not answer', async (t) => {
    const varnel = await startVarnel(t, { password });
    const router = await startRouter(t, secret);
    await addRecords(varnel, 'router', [{ address: '127.0.0.1', secret, useCoa: 2, coaPort: router.port }]);
    const names = ['ann', 'bob', 'cid'];
    await addRecords(varnel, 'user', names.map((name) => ({ name })));
    for (const [index, name] of names.entries()) {
        const start = { 'User-Name': name, 'Acct-Status-Type': 'Start', 'Acct-Session-Id': `s${index}` };
        assert.equal((await radclient(varnel, 'acct', secret, start)).code, 'Accounting-Response');
    }
    const admin = await Console.at(t, varnel, 'Active sessions');

    for (const [name, mode, result] of [
        ['ann', 'ack', 'Operations successful'],
        ['bob', 'nak', '1 of 1 items processed; Disconnect NAK: 1'],
        ['cid', 'silent', '1 of 1 items processed; Timeout: 1'],
    ]) {
        router.mode = mode;
        await admin.select(name);
        await admin.pickAndConfirm('Close');
        assert.equal(await admin.result(), result, name);
        await admin.cell(name).waitFor({ state: 'detached' });
    }
    assert.equal(await admin.page.getByRole('alert').count(), 1);
    await admin.inspect('sessions-closed');
    assert.ok(router.requests >= 3);
    await admin.goTo('Sessions');
    assert.equal(await admin.total(), 3);
});
