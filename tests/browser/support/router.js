// A router that takes the service's Disconnect-Requests on a loopback port and answers as a test tells it to.

import { createHash } from 'node:crypto';
import dgram from 'node:dgram';
import { once } from 'node:events';

import { atEnd } from './cleanup.js';

const code = { disconnectRequest: 40, disconnectAck: 41, disconnectNak: 42 };

/** The answer to a request: its code, identifier and length, then the authenticator over it and the secret. */
function answer(request, answerCode, secret) {
    const header = Buffer.alloc(20);
    header.writeUInt8(answerCode, 0);
    header.writeUInt8(request.readUInt8(1), 1);
    header.writeUInt16BE(20, 2);
    request.copy(header, 4, 4, 20);
    createHash('md5').update(header).update(secret).digest().copy(header, 4);
    return header;
}

/**
 * Listens for the length of the test. `mode` is 'ack', 'nak' or 'silent'; `requests` counts the Disconnect-Requests
 * that have come. Its port goes into the router record as the one for such requests.
 */
export async function startRouter(t, secret) {
    const socket = dgram.createSocket('udp4');
    socket.bind(0, '127.0.0.1');
    await once(socket, 'listening');
    atEnd(t, () => socket.close());

    const router = { port: socket.address().port, mode: 'ack', requests: 0 };
    socket.on('message', (datagram, from) => {
        if (datagram.readUInt8(0) !== code.disconnectRequest) return;
        router.requests++;
        if (router.mode === 'silent') return;
        const reply = answer(datagram, router.mode === 'nak' ? code.disconnectNak : code.disconnectAck, secret);
        socket.send(reply, from.port, from.address);
    });
    return router;
}
