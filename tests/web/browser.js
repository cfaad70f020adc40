// A small driver of headless Chromium over its DevTools protocol, through the pipe the
// browser opens on file descriptors 3 and 4 (--remote-debugging-pipe): no port, no
// WebSocket, nothing from npm. Also the game's page server on 127.0.0.1 and a PNG reader
// for screenshots. Used by smoke.js.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

// Thrown when the browser cannot be started at all: the one case the test skips.
class BrowserUnavailable extends Error {}

// Serves the page folder on 127.0.0.1 and a free port with the game's own page server
// (tools/web/serve.py, what ./run --web runs), which sends the precompressed copies.
function servePage(folder) {
    const script = path.join(__dirname, '..', '..', 'tools', 'web', 'serve.py');
    const child = spawn(process.env.TURNUP_PYTHON || 'python3', [script, '--port', '0', folder],
        { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    return new Promise((resolve, reject) => {
        const fail = (why) => {
            child.kill('SIGKILL');
            reject(new Error(`the page server did not start (${why})${output ? ': ' + output.trim() : ''}`));
        };
        const timer = setTimeout(() => fail('no answer within 10 s'), 10000);
        child.once('error', (error) => { clearTimeout(timer); fail(error.message); });
        child.once('exit', (code) => { clearTimeout(timer); fail(`exited with ${code}`); });
        child.stderr.setEncoding('utf8');
        child.stderr.on('data', (chunk) => { output += chunk; });
        child.stdout.setEncoding('utf8');
        child.stdout.on('data', (chunk) => {
            output += chunk;
            const match = /serving (http:\/\/127\.0\.0\.1:\d+)\//.exec(output);
            if (!match)
                return;
            clearTimeout(timer);
            child.removeAllListeners('exit');
            const stopped = new Promise((done) => child.once('exit', done));
            resolve({
                origin: match[1],
                close: async () => {
                    child.kill('SIGTERM');
                    await stopped;
                },
            });
        });
    });
}

// One DevTools connection to a browser; commands go to the browser or, with a session id,
// to one page. Events are handed to the listeners added with on().
class Connection {
    constructor(input, output) {
        this._input = input;
        this._nextId = 1;
        this._pending = new Map();
        this._listeners = [];
        this._buffer = '';
        this._closedReason = null;
        output.setEncoding('utf8');
        output.on('data', (chunk) => this._receive(chunk));
        output.on('close', () => this._close('the browser closed its DevTools pipe'));
        input.on('error', (error) => this._close(`the DevTools pipe failed: ${error.message}`));
    }

    send(method, params = {}, sessionId = undefined, timeoutMs = 30000) {
        if (this._closedReason)
            return Promise.reject(new Error(`${method}: ${this._closedReason}`));
        const id = this._nextId++;
        const message = { id, method, params };
        if (sessionId)
            message.sessionId = sessionId;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this._pending.delete(id);
                reject(new Error(`${method}: no answer from the browser within ${timeoutMs} ms`));
            }, timeoutMs);
            this._pending.set(id, { method, resolve, reject, timer });
            this._input.write(JSON.stringify(message) + '\0');
        });
    }

    on(listener) { this._listeners.push(listener); }

    off(listener) { this._listeners = this._listeners.filter((other) => other !== listener); }

    _receive(chunk) {
        this._buffer += chunk;
        let end;
        while ((end = this._buffer.indexOf('\0')) >= 0) {
            const text = this._buffer.slice(0, end);
            this._buffer = this._buffer.slice(end + 1);
            let message;
            try {
                message = JSON.parse(text);
            } catch (error) {
                continue;
            }
            if (message.id !== undefined && this._pending.has(message.id)) {
                const pending = this._pending.get(message.id);
                this._pending.delete(message.id);
                clearTimeout(pending.timer);
                if (message.error)
                    pending.reject(new Error(`${pending.method}: ${message.error.message}`));
                else
                    pending.resolve(message.result);
            } else if (message.method) {
                for (const listener of this._listeners)
                    listener(message);
            }
        }
    }

    _close(reason) {
        if (this._closedReason)
            return;
        this._closedReason = reason;
        for (const pending of this._pending.values()) {
            clearTimeout(pending.timer);
            pending.reject(new Error(`${pending.method}: ${reason}`));
        }
        this._pending.clear();
    }
}

// Starts headless Chromium with a fresh profile that is removed again by close(). `extraFlags`
// go after the fixed ones (a test may switch browser features off).
async function launchBrowser({ executable, extraFlags = [], windowSize = [540, 960] }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'turnup-chromium-'));
    const flags = [
        '--headless',
        '--remote-debugging-pipe',
        `--user-data-dir=${profile}`,
        '--no-first-run',
        '--no-default-browser-check',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--disable-extensions',
        // No GPU here: WebGL runs on the browser's software rasterizer.
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        `--window-size=${windowSize[0]},${windowSize[1]}`,
    ];
    // The browser's sandbox cannot work for root; a normal user keeps it.
    if (typeof process.getuid === 'function' && process.getuid() === 0)
        flags.push('--no-sandbox');
    flags.push(...extraFlags, 'about:blank');

    const removeProfile = () => fs.rmSync(profile, { recursive: true, force: true });
    try {
        fs.accessSync(executable, fs.constants.X_OK);
    } catch (error) {
        removeProfile();
        throw new BrowserUnavailable(`${executable} is not an installed program`);
    }
    let child;
    try {
        child = spawn(executable, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    } catch (error) {
        removeProfile();
        throw new BrowserUnavailable(`${executable} could not be started: ${error.message}`);
    }
    let stderr = '';
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
    const exited = new Promise((resolve) => {
        child.once('exit', (code, signal) => resolve(`exited with ${signal || code}`));
        child.once('error', (error) => resolve(error.message));
    });

    const connection = new Connection(child.stdio[3], child.stdio[4]);
    const close = async () => {
        try {
            await connection.send('Browser.close', {}, undefined, 5000);
        } catch (error) {
            // Gone already, or hanging: stopped below.
        }
        const stopped = await Promise.race([exited, new Promise((resolve) => setTimeout(() => resolve(null), 5000))]);
        if (stopped === null)
            child.kill('SIGKILL');
        removeProfile();
    };
    let version;
    try {
        version = await Promise.race([
            connection.send('Browser.getVersion', {}, undefined, 20000),
            exited.then((why) => { throw new Error(why); }),
        ]);
    } catch (error) {
        child.kill('SIGKILL');
        removeProfile();
        const details = stderr.trim().split('\n').slice(-3).join(' | ');
        throw new BrowserUnavailable(`${executable} did not start (${error.message})${details ? ': ' + details : ''}`);
    }
    return { connection, version: version.product, close, stderr: () => stderr };
}

// A finger or button stays down about this long in a player's tap.
const TapHoldMs = 80;
const holdFor = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page (tab) of the browser with its console and errors recorded.
class Page {
    // A tab shown as a phone's screen of `size` CSS pixels, taking touches as well as the mouse.
    static async open(browser, size = [540, 960]) {
        const { connection } = browser;
        const { targetId } = await connection.send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await connection.send('Target.attachToTarget', { targetId, flatten: true });
        const page = new Page(connection, sessionId);
        page.targetId = targetId;
        await page.send('Runtime.enable');
        await page.send('Log.enable');
        await page.send('Page.enable');
        await page.send('Emulation.setDeviceMetricsOverride', { width: size[0], height: size[1], deviceScaleFactor: 1, mobile: true });
        await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
        return page;
    }

    constructor(connection, sessionId) {
        this._connection = connection;
        this._sessionId = sessionId;
        // Everything the page said: { level: 'log' | 'warning' | 'error', text }.
        this.console = [];
        connection.on((message) => {
            if (message.sessionId !== sessionId)
                return;
            const params = message.params;
            if (message.method === 'Runtime.consoleAPICalled') {
                const text = params.args.map((arg) => (arg.value !== undefined ? String(arg.value) : arg.description || '')).join(' ');
                const level = params.type === 'error' || params.type === 'assert' ? 'error'
                    : params.type === 'warning' ? 'warning' : 'log';
                this.console.push({ level, text });
            } else if (message.method === 'Runtime.exceptionThrown') {
                const details = params.exceptionDetails;
                const text = (details.exception && details.exception.description) || details.text;
                this.console.push({ level: 'error', text: `uncaught: ${text}` });
            } else if (message.method === 'Log.entryAdded') {
                const entry = params.entry;
                this.console.push({ level: entry.level === 'error' ? 'error' : entry.level === 'warning' ? 'warning' : 'log',
                    text: `${entry.source}: ${entry.text}${entry.url ? ' (' + entry.url + ')' : ''}` });
            }
        });
    }

    send(method, params = {}, timeoutMs = 30000) {
        return this._connection.send(method, params, this._sessionId, timeoutMs);
    }

    // Hands every DevTools event of this page to `listener` ({ method, params }).
    onEvent(listener) {
        this._connection.on((message) => {
            if (message.sessionId === this._sessionId)
                listener(message);
        });
    }

    // The value of a JavaScript expression in the page (awaited when it is a promise).
    async evaluate(expression) {
        const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
        if (result.exceptionDetails)
            throw new Error(`${expression}: ${(result.exceptionDetails.exception || {}).description || result.exceptionDetails.text}`);
        return result.result.value;
    }

    // Polls the expression until it yields a truthy value; that value, or an error naming `what`.
    async waitFor(expression, what, timeoutMs = 15000, intervalMs = 50) {
        const deadline = Date.now() + timeoutMs;
        for (;;) {
            const value = await this.evaluate(expression);
            if (value)
                return value;
            if (Date.now() > deadline)
                throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
            await new Promise((resolve) => setTimeout(resolve, intervalMs));
        }
    }

    // Resolves when the page next fires its load event (of a navigation or a reload started
    // after this call), or fails after `timeoutMs`.
    nextLoad(timeoutMs = 30000) {
        return new Promise((resolve, reject) => {
            const listener = (message) => {
                if (message.sessionId === this._sessionId && message.method === 'Page.loadEventFired') {
                    clearTimeout(timer);
                    this._connection.off(listener);
                    resolve();
                }
            };
            const timer = setTimeout(() => {
                this._connection.off(listener);
                reject(new Error(`the page did not load within ${timeoutMs} ms`));
            }, timeoutMs);
            this._connection.on(listener);
        });
    }

    async navigate(url) {
        const loaded = this.nextLoad();
        const result = await this.send('Page.navigate', { url });
        if (result.errorText)
            throw new Error(`${url} did not load: ${result.errorText}`);
        await loaded;
    }

    // What the browser's reload button does: the page is left as a player leaves it.
    async reload() {
        const loaded = this.nextLoad();
        await this.send('Page.reload');
        await loaded;
    }

    // Kills the page's renderer, as a crash or a killed browser would: the page runs nothing
    // more, not even its handlers for being left. The page cannot be used afterwards.
    async crash() {
        // The renderer dies before it can answer.
        await this.send('Page.crash', {}, 3000).catch(() => {});
        await this._connection.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
    }

    // A press and release at page coordinates (CSS pixels), as a mouse click or a finger.
    async tap(x, y, { touch = false } = {}) {
        if (touch) {
            const point = [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
            await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
            await holdFor(TapHoldMs);
            await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        } else {
            await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
            await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
            await holdFor(TapHoldMs);
            await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
        }
    }

    async pressKey(key, code, keyCode) {
        const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
        await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
        await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    }

    // The page as shown, as PNG bytes.
    async screenshot() {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
        return Buffer.from(data, 'base64');
    }
}

// The pixels of an 8-bit RGB or RGBA PNG without interlacing (what the browser's
// screenshots are): { width, height, pixel(x, y) -> [r, g, b] }.
function readPng(bytes) {
    if (bytes.readUInt32BE(0) !== 0x89504e47)
        throw new Error('not a PNG');
    let offset = 8;
    let header = null;
    const data = [];
    while (offset < bytes.length) {
        const length = bytes.readUInt32BE(offset);
        const type = bytes.toString('ascii', offset + 4, offset + 8);
        const body = bytes.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR')
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
        else if (type === 'IDAT')
            data.push(body);
        offset += 12 + length;
    }
    if (!header || header.depth !== 8 || (header.colour !== 2 && header.colour !== 6) || header.interlace !== 0)
        throw new Error(`unsupported PNG layout ${JSON.stringify(header)}`);
    const channels = header.colour === 6 ? 4 : 3;
    const stride = header.width * channels;
    const raw = zlib.inflateSync(Buffer.concat(data));
    const pixels = Buffer.alloc(stride * header.height);
    for (let y = 0; y < header.height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = pixels.subarray(y * stride, (y + 1) * stride);
        const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? out[i - channels] : 0;
            const up = above[i];
            const upLeft = i >= channels ? above[i - channels] : 0;
            let predictor = 0;
            if (filter === 1)
                predictor = left;
            else if (filter === 2)
                predictor = up;
            else if (filter === 3)
                predictor = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            out[i] = (line[i] + predictor) & 0xff;
        }
    }
    return {
        width: header.width,
        height: header.height,
        pixel(x, y) {
            const at = Math.round(y) * stride + Math.round(x) * channels;
            return [pixels[at], pixels[at + 1], pixels[at + 2]];
        },
    };
}

module.exports = { BrowserUnavailable, Page, launchBrowser, readPng, servePage };
