import assert from 'node:assert/strict';
import test from 'node:test';

import { addRecords, goTo, openAdminPage, startVarnel } from './support/varnel.js';

test('an open browser goes on without a new login after the service was killed', async (t) => {
    const varnel = await startVarnel(t, { password: 'secret' });
    await addRecords(varnel, 'user', [{ name: 'ann' }]);
    const page = await openAdminPage(t, varnel, 'secret', 'Routers');

    await varnel.killService();
    await addRecords(varnel, 'user', [{ name: 'bob' }]);

    await goTo(page, 'Users');
    for (const name of ['ann', 'bob']) await page.getByRole('cell', { name, exact: true }).waitFor();
    assert.equal(await page.getByRole('alert').filter({ hasText: /./ }).count(), 0);
});
