import assert from 'node:assert/strict';
import test from 'node:test';

import { Console, password, startVarnel } from './support/varnel.js';

async function addLimitation(admin, values) {
    await admin.click('New limit');
    await admin.fill(values);
    await admin.click('Add');
}

test('a profile gets its periods while another administrator is typing in it', async (t) => {
    const varnel = await startVarnel(t, { password });
    const admin = await Console.at(t, varnel, 'Profiles');
    await admin.inspect('profiles-none');
    await admin.click('Create new profile');
    await admin.fill({ Name: 'Office' });
    await admin.click('Create');
    await admin.inspect('profiles-unlimited');

    const other = await Console.at(t, varnel, 'Profiles');
    await other.fill({ Price: '9.5' });
    await admin.fill({ Validity: '4w' });
    await admin.click('Save profile');

    await admin.click('Add new limitation');
    await addLimitation(admin, { Name: 'Ten giga', Download: '10G', Uptime: '8h' });
    for (const day of ['Saturday', 'Sunday']) await admin.input(day).uncheck();
    await admin.fill({ Time: '8', 'Till time': '25' });
    await admin.click('Add');
    assert.equal(await admin.input('Till time').getAttribute('aria-invalid'), 'true');
    await admin.inspect('profiles-part');
    await admin.fill({ 'Till time': '17:30' });
    await admin.click('Add');

    await admin.click('Add new limitation');
    await addLimitation(admin, { Name: 'One giga', Download: '1G' });
    await admin.click('Add');
    await admin.inspect('profiles-parts');

    await admin.open('Weekdays 08:00:00-17:30:00');
    await admin.input('One giga').check();
    await admin.click('Save');
    await admin.select('Always');
    await admin.click('Remove selected limitations');
    assert.deepEqual(await admin.page.locator('.LimitationCell > *').allTextContents(), [
        'Download limit: 1.0 GiB',
        'Uptime limit: 8h',
    ]);

    await other.cell('Weekdays 08:00:00-17:30:00').waitFor();
    await other.click('Save profile');
    assert.equal(await other.input('Price').inputValue(), '9.50');
    assert.equal(await other.input('Validity').inputValue(), '4w');

    await admin.openTab('Limitations');
    assert.deepEqual(await admin.names(), ['Ten giga', 'One giga']);
    await admin.inspect('profiles-limitations');
});
