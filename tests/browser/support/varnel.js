// What a browser test needs, from one import:
//
//     test('an administrator logs in', async (t) => {
//         const varnel = await startVarnel(t, { password });
//         const admin = await Console.logIn(t, varnel);
//         ...
//         await admin.inspect('users');
//     });
//
// Whatever is started for a test ends with that test, and fails it if it misbehaved.

export { assertAccessible, button, downloadFrom, inspect, openPage, screenshot, settle } from './browser.js';
export { Console } from './console.js';
export { radclient } from './radclient.js';
export { addRecords } from './records.js';
export { startRouter } from './router.js';
export { buildDir, password, startVarnel } from './server.js';
