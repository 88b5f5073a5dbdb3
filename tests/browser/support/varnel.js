// What a browser test needs, from one import:
//
//     test('an administrator logs in', async (t) => {
//         const varnel = await startVarnel(t);
//         const page = await openPage(t, varnel.url('/varnel'));
//         ...
//         await assertAccessible(page);
//     });
//
// Whatever is started for a test ends with that test, and fails it if it misbehaved.

export { goTo, openAdminPage } from './administrator.js';
export { assertAccessible, downloadFrom, openPage, screenshot } from './browser.js';
export { radclient } from './radclient.js';
export { addRecords } from './records.js';
export { buildDir, startVarnel } from './server.js';
