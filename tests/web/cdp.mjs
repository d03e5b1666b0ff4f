// The DevTools protocol over Chromium's --remote-debugging-pipe: JSON messages ended by a NUL
// byte, commands written to the browser's descriptor 3, replies and events read from its 4.
export class CdpConnection {
    constructor(toBrowser, fromBrowser) {
        this.toBrowser = toBrowser;
        this.nextId = 1;
        this.waiting = new Map();
        this.listeners = new Map();
        let pending = '';
        fromBrowser.setEncoding('utf8');
        fromBrowser.on('data', chunk => {
            pending += chunk;
            let end;
            while ((end = pending.indexOf('\0')) >= 0) {
                this.receive(JSON.parse(pending.slice(0, end)));
                pending = pending.slice(end + 1);
            }
        });
        fromBrowser.on('close', () => {
            for (const {reject, method} of this.waiting.values()) {
                reject(new Error(`the browser went away during ${method}`));
            }
            this.waiting.clear();
        });
    }

    receive(message) {
        if (message.id !== undefined) {
            const call = this.waiting.get(message.id);
            this.waiting.delete(message.id);
            if (!call) {
                return;
            }
            if (message.error) {
                call.reject(new Error(`${call.method}: ${message.error.message}`));
            } else {
                call.resolve(message.result);
            }
        } else {
            const listener = this.listeners.get(message.sessionId ?? '');
            if (listener) {
                listener(message.method, message.params);
            }
        }
    }

    // Sends a command (to a tab's session when given); resolves with its result.
    send(method, params = {}, sessionId = undefined) {
        const id = this.nextId++;
        const message = {id, method, params};
        if (sessionId) {
            message.sessionId = sessionId;
        }
        return new Promise((resolve, reject) => {
            this.waiting.set(id, {resolve, reject, method});
            this.toBrowser.write(JSON.stringify(message) + '\0');
        });
    }

    // Calls `listener(method, params)` for every event of the session.
    on(sessionId, listener) {
        this.listeners.set(sessionId, listener);
    }
}

// The value of `expression` in a tab's page (a promise awaited); its exception thrown here.
export async function evaluate(tab, expression) {
    const {result, exceptionDetails} =
        await tab.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) {
        throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    }
    return result.value;
}

// How many times its bound a wait may take: a browser drawing in software on a machine busy with
// builds runs several times slower than alone, and a bound is there to end a stuck test, not to
// time a working one.
const patience = Number(process.env.ARMWRESTLE_TEST_PATIENCE ?? 3);

// Polls `test` until it gives something, failing after `seconds` times `patience` (a bound, not
// a pace).
export async function waitFor(what, test, seconds) {
    const deadline = Date.now() + seconds * patience * 1000;
    for (;;) {
        const value = await test();
        if (value) {
            return value;
        }
        if (Date.now() > deadline) {
            throw new Error(`timed out after ${seconds * patience} s waiting for ${what}`);
        }
        await new Promise(resolve => setTimeout(resolve, 50));
    }
}
