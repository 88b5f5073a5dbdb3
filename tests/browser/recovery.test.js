import assert from 'node:assert/strict';
import test from 'node:test';

import { addRecords, Console, password, startVarnel } from './support/varnel.js';

test('an open browser goes on without a new login after the service was killed', async (t) => {
    const varnel = await startVarnel(t, { password });
    await addRecords(varnel, 'user', [{ name: 'ann' }]);
    const admin = await Console.at(t, varnel, 'Routers');

    await varnel.killService();
    await addRecords(varnel, 'user', [{ name: 'bob' }]);

    await admin.goTo('Users');
    for (const name of ['ann', 'bob']) await admin.cell(name).waitFor();
    assert.equal(await admin.page.getByRole('alert').filter({ hasText: /./ }).count(), 0);
});
