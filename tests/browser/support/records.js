// Puts records in place through the database service's socket, for tests that need more of them than forms would
// bring in good time.

import { once } from 'node:events';
import net from 'node:net';
import path from 'node:path';

const tag = { bool: 0, u32: 0x8000000, address: 0x8000000, u64: 0x10000000, string: 0x20000000, u32Array: 0x88000000 };
const idKey = tag.u32 + 0xfe0001;
const errorKey = tag.string + 0xff0009;
const addCommand = 0xfe0005;

/** Each kind's handler, and its fields' types and keys. */
const kinds = {
    customer: [
        4,
        {
            login: ['string', 1],
            currency: ['string', 22],
            level: ['u32', 24],
            publicId: ['string', 27],
            objectAccess: ['u64', 140],
            anLoginId: ['string', 103],
            anTransactionKey: ['string', 104],
            anMd5Value: ['string', 105],
            anAllowed: ['bool', 106],
            ppBusiness: ['string', 120],
            ppAllowed: ['bool', 121],
        },
    ],
    style: [12, { name: ['string', 1], value: ['string', 2] }],
    router: [
        1,
        {
            name: ['string', 0xfe0010],
            address: ['address', 1],
            secret: ['string', 2],
            useCoa: ['u32', 4],
            coaPort: ['u32', 5],
        },
    ],
    limitation: [17, { name: ['string', 15], download: ['u64', 1], rateLimit: ['string', 4], uptime: ['u32', 5] }],
    profilePart: [23, { profile: ['u32', 1], limitation: ['u32', 2] }],
    payment: [10, { user: ['u32', 0x459], price: ['u32', 3], currency: ['string', 4], status: ['u32', 6] }],
    user: [2, { name: ['string', 101], password: ['string', 102] }],
    profile: [18, { name: ['string', 1], validity: ['u32', 2], startsAt: ['u32', 3], price: ['u32', 8] }],
    userProfile: [19, { user: ['u32', 1], profile: ['u32', 2] }],
    session: [
        3,
        { user: ['u32', 0x459], from: ['u32', 12], till: ['u32', 13], uptime: ['u32', 21], download: ['u64', 22] },
    ],
    template: [13, { name: ['string', 1], header: ['string', 2], row: ['string', 3] }],
};

function u32(value) {
    const bytes = Buffer.alloc(4);
    bytes.writeUInt32LE(value);
    return bytes;
}

const encoders = {
    bool: (value) => [Buffer.of(value)],
    address: (value) => [Buffer.from(value.split('.').map(Number))],
    u32: (value) => [u32(value)],
    u64: (value) => [u32(value % 2 ** 32), u32(Math.floor(value / 2 ** 32))],
    string: (value) => [u32(Buffer.byteLength(value)), Buffer.from(value)],
    u32Array: (values) => [u32(values.length), ...values.map(u32)],
};

function encodeAdd(number, kind, values, customer) {
    const [handler, keys] = kinds[kind];
    const fields = [
        ['u32Array', 0xff0001, [100, handler]],
        ['u32', 0xff0007, addCommand],
        ['string', 0xff000a, customer.login],
        ['u32', 0x458, customer.id],
        ...Object.entries(values).map(([name, value]) => [...keys[name], value]),
    ];
    const encoded = fields.flatMap(([type, key, value]) => [u32(tag[type] + key), ...encoders[type](value)]);
    const frame = Buffer.concat([u32(number), u32(fields.length), ...encoded]);
    return Buffer.concat([u32(frame.length), frame]);
}

/** The reply to an add holds the new id, or else an error's code and text. */
function idIn(reply) {
    if (reply.readUInt32LE(4) === idKey) return reply.readUInt32LE(8);
    throw new Error(`the record was refused: ${reply.subarray(reply.indexOf(u32(errorKey)) + 8)}`);
}

/** Adds records of one kind as that customer, in order, and gives their ids. A record is like `{ name: 'ann' }`. */
export async function addRecords(varnel, kind, records, customer = { login: 'admin', id: 1 }) {
    const socket = net.connect(path.join(varnel.dataDir, 'db.sock'));
    await once(socket, 'connect');
    socket.write(Buffer.concat(records.map((values, number) => encodeAdd(number, kind, values, customer))));

    const ids = [];
    let answered = 0;
    let received = Buffer.alloc(0);
    for await (const bytes of socket) {
        received = Buffer.concat([received, bytes]);
        while (received.length >= 4 && received.length >= 4 + received.readUInt32LE()) {
            const end = 4 + received.readUInt32LE();
            ids[received.readUInt32LE(4)] = idIn(received.subarray(8, end));
            received = received.subarray(end);
            if (++answered === records.length) return ids;
        }
    }
    throw new Error('the database service hung up');
}
