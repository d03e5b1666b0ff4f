// The game in a real browser: Debian's Chromium, headless, at a phone's size (390 x 844 CSS
// pixels, 3 device pixels to one, touch), driven over the DevTools protocol through a pipe.
// It loads the page, taps through the intro to the lobby, starts a round and wins it with
// touches, reaches the result, crashes the tab and finds the progress kept in IndexedDB in a new
// one, quits with the back key, runs a driver script in the page, opens a second tab that must
// wait, and fails on any console error. Screenshots go to the output folder.
//
//   node tests/web/browser-test.mjs PAGE_FOLDER OUTPUT_FOLDER
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import {CdpConnection} from './cdp.mjs';
import {decodePng, describeImage} from './png.mjs';

const [pageFolder, outFolder] = process.argv.slice(2);
if (!pageFolder || !outFolder) {
    console.error('usage: node browser-test.mjs PAGE_FOLDER OUTPUT_FOLDER');
    process.exit(2);
}
for (const file of ['index.html', 'armwrestle.js', 'armwrestle.wasm', 'armwrestle.data']) {
    if (!fs.existsSync(path.join(pageFolder, file))) {
        console.error(`browser test: ${path.join(pageFolder, file)} is missing; the browser build ` +
                      `(make web) did not run or failed`);
        process.exit(1);
    }
}
fs.mkdirSync(outFolder, {recursive: true});

const kWidth = 390;
const kHeight = 844;
const kScale = 3;
const started = Date.now();
function log(text) {
    console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
}

// --- the page, served from the folder on a free port of 127.0.0.1
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.txt': 'text/plain'};
// The driver's scripts are served beside it, under /scripts/.
const scriptFolder = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../driver/scripts');
const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const [root, rest] = name.startsWith('/scripts/') ? [scriptFolder, name.slice(8)]
                                                      : [path.resolve(pageFolder), name];
    const file = path.resolve(root, '.' + (rest === '/' ? '/index.html' : rest));
    if (!file.startsWith(root) || !fs.existsSync(file)) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    fs.createReadStream(file).pipe(response);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- the browser
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'armwrestle-chromium-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required',
               `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'];
if (process.getuid && process.getuid() === 0) {
    flags.unshift('--no-sandbox');
}
// Its own log (D-Bus complaints of a machine without a session bus) is no business of ours.
const chromium = spawn('chromium', flags, {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
const cdp = new CdpConnection(chromium.stdio[3], chromium.stdio[4]);

let failed = false;
function fail(text) {
    console.error(`FAIL: ${text}`);
    failed = true;
}
async function finish() {
    const exited = new Promise(resolve => chromium.once('exit', resolve));
    try {
        await cdp.send('Browser.close');
    } catch {
        chromium.kill();
    }
    await Promise.race([exited, new Promise(resolve => setTimeout(resolve, 5000))]);
    chromium.kill();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
    log(failed ? 'failed' : 'passed');
    process.exit(failed ? 1 : 0);
}
const watchdog = setTimeout(() => {
    fail('the test took longer than 150 s');
    finish();
}, 150000);

const tabs = [];
try {
    await run();
} catch (error) {
    fail(error.stack || String(error));
    for (const tab of tabs) {
        console.error(`--- the last lines of ${tab.name}'s console:\n` +
                      tab.lines.slice(-40).join('\n') + '\n' + tab.errors.join('\n'));
    }
}
clearTimeout(watchdog);
await finish();

// One tab of the game: its console, its state lines, its touches.
async function openTab(name, scale = kScale) {
    const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
    const tab = {name, targetId, sessionId, lines: [], errors: []};
    tabs.push(tab);
    tab.send = (method, params) => cdp.send(method, params, sessionId);
    cdp.on(sessionId, (method, params) => {
        if (method === 'Runtime.consoleAPICalled') {
            const text = params.args.map(a => a.value ?? a.description ?? '').join(' ');
            tab.lines.push(text);
            if (params.type === 'error' || params.type === 'assert') {
                tab.errors.push(`console.${params.type}: ${text}`);
            }
        } else if (method === 'Runtime.exceptionThrown') {
            const details = params.exceptionDetails;
            tab.errors.push(`exception: ${details.exception?.description ?? details.text} ` +
                            `${JSON.stringify(details.stackTrace ?? '')}`);
        } else if (method === 'Inspector.targetCrashed') {
            tab.crashed = true;
        } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
            tab.errors.push(`browser: ${params.entry.text} ${params.entry.url ?? ''}`);
        }
    });
    await tab.send('Runtime.enable');
    await tab.send('Inspector.enable');
    await tab.send('Log.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
                   {width: kWidth, height: kHeight, deviceScaleFactor: scale, mobile: true});
    await tab.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    return tab;
}

async function evaluate(tab, expression) {
    const {result, exceptionDetails} =
        await tab.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (exceptionDetails) {
        throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    }
    return result.value;
}

async function waitFor(what, test, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
        const value = await test();
        if (value) {
            return value;
        }
        if (Date.now() > deadline) {
            throw new Error(`timed out after ${seconds} s waiting for ${what}`);
        }
        await new Promise(resolve => setTimeout(resolve, 50));
    }
}

function stateLines(tab) {
    return tab.lines.filter(line => line.startsWith('STATE '));
}

// Until the game's latest state line names `state`.
async function waitForState(tab, state, seconds) {
    return waitFor(`STATE ${state} in ${tab.name}`,
                   () => stateLines(tab).at(-1) === `STATE ${state}`, seconds);
}

async function dump(tab) {
    // Straight calls: ccall takes the game, suspended between frames, for a call of its own.
    const text = await evaluate(tab, 'UTF8ToString(Module._armwrestle_dump())');
    return JSON.parse(text);
}

async function touch(tab, x, y) {
    await tab.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await new Promise(resolve => setTimeout(resolve, 40));
    await tab.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Touches a button of the scene where the page shows it, once it can be pressed.
async function touchButton(tab, name) {
    const where = await waitFor(`the button ${name}`, () =>
        evaluate(tab, `(() => {
            const text = Module._malloc(256);
            stringToUTF8('${name}', text, 256);
            const where = UTF8ToString(Module._armwrestle_locate(text));
            Module._free(text);
            return where; })()`), 20);
    const [x, y] = where.split(',').map(Number);
    if (!(x > 0 && x < kWidth && y > 0 && y < kHeight)) {
        throw new Error(`the button ${name} is off the page at ${where}`);
    }
    await touch(tab, x, y);
}

// A new pixel density on the same page layout. The emulation sends no resize event for it,
// which a browser does when its zoom changes: the test sends it.
async function setScale(tab, scale) {
    await tab.send('Emulation.setDeviceMetricsOverride',
                   {width: kWidth, height: kHeight, deviceScaleFactor: scale, mobile: true});
    await evaluate(tab, "window.dispatchEvent(new Event('resize'))");
    await waitFor(`the canvas at ${scale} pixels a point`,
                  () => evaluate(tab, `Module.canvas.width === ${kWidth * scale}`), 10);
}

// The page's frames a second over a second.
async function frameRate(tab) {
    return evaluate(tab, `new Promise(done => {
        let count = 0; let from = -1;
        const step = now => {
            if (from < 0) { from = now; } else { ++count; }
            if (now - from < 1000) { requestAnimationFrame(step); }
            else { done(count / ((now - from) / 1000)); } };
        requestAnimationFrame(step); })`);
}

// What a phone does when the player leaves the browser for another app.
async function setHidden(tab, hidden) {
    await evaluate(tab, `Object.defineProperty(document, 'hidden', {value: ${hidden},
                                                                    configurable: true});
                         Object.defineProperty(document, 'visibilityState',
                             {value: '${hidden ? 'hidden' : 'visible'}', configurable: true});
                         document.dispatchEvent(new Event('visibilitychange'))`);
}

async function screenshot(tab, name) {
    const {data} = await tab.send('Page.captureScreenshot', {format: 'png'});
    const png = Buffer.from(data, 'base64');
    fs.writeFileSync(path.join(outFolder, `${name}.png`), png);
    const image = decodePng(png);
    const seen = describeImage(image);
    log(`screenshot ${name}: ${image.width} x ${image.height}, ${seen.colours} colours, ` +
        `${(seen.darkShare * 100).toFixed(0)} % dark`);
    if (image.width !== kWidth * kScale || image.height !== kHeight * kScale) {
        fail(`${name}: the screenshot is ${image.width} x ${image.height}, not the phone's ` +
             `${kWidth * kScale} x ${kHeight * kScale}`);
    }
    return seen;
}

async function loadGame(tab) {
    const loadStart = Date.now();
    // The page before may itself have ended on the intro: only the new page's lines count.
    tab.lines.length = 0;
    await tab.send('Page.navigate', {url: `${origin}/index.html?seed=5&fps`});
    await waitForState(tab, 'Intro', 30);
    // Until the new document is parsed there is no loading screen to ask about.
    await waitFor('the loading screen to go', () =>
        evaluate(tab, "document.getElementById('loading')?.classList.contains('gone') === true"),
        10);
    log(`${tab.name}: first frame ${Date.now() - loadStart} ms after the page started loading`);
}

async function run() {
    let tab = await openTab('first tab');
    await loadGame(tab);
    await new Promise(resolve => setTimeout(resolve, 500));  // the loading screen fades
    await screenshot(tab, 'intro');

    const audioStates = () =>
        evaluate(tab, "Object.values(AL.contexts || {}).map(c => c.audioCtx.state).join(',')");
    const silent = await audioStates();
    if (!/suspended/.test(silent)) {
        fail(`the sound is "${silent}" before any touch, not waiting for one`);
    }

    // Intro -> lobby: a touch anywhere goes on, as a player's first touch would.
    await touch(tab, kWidth / 2, kHeight / 2);
    await waitForState(tab, 'InLobby', 20);
    // A new game opens on the innkeeper's greeting; its OK leads into the lobby.
    await waitFor('the greeting letter', async () => (await dump(tab)).active.letterDlg, 10);
    await new Promise(resolve => setTimeout(resolve, 800));  // the curtain opens
    await screenshot(tab, 'letter');
    await touchButton(tab, 'letterBtnOK');
    await waitFor('the letter to close', async () => !(await dump(tab)).active.letterDlg, 10);
    await new Promise(resolve => setTimeout(resolve, 500));
    const lobby = await screenshot(tab, 'lobby');
    if (lobby.colours < 50 || lobby.darkShare > 0.9) {
        fail(`the lobby looks blank: ${lobby.colours} colours, ${lobby.darkShare} dark`);
    }
    const audio = await audioStates();
    log(`audio after the first touch: ${audio}`);
    if (!audio.split(',').every(state => state === 'running')) {
        fail(`the first touch did not start the sound (${audio})`);
    }

    // A round, won by tapping fast in the middle of the table.
    await touchButton(tab, 'lobbyBtnStart');
    await waitForState(tab, 'Playing', 30);
    const tapUntil = async (seconds, done) => {
        const until = Date.now() + seconds * 1000;
        while (!done()) {
            if (Date.now() > until) {
                throw new Error(`no result after ${seconds} s of tapping`);
            }
            await touch(tab, kWidth / 2, kHeight * 0.55);
            await new Promise(resolve => setTimeout(resolve, 30));
        }
    };
    const roundStart = Date.now();
    const tapped = Date.now() + 2500;
    await tapUntil(10, () => Date.now() > tapped);
    await screenshot(tab, 'round');
    log(`frames a second in the round at ${kScale} pixels a point: ${(await frameRate(tab)).toFixed(1)}`);
    // Hiding the tab pauses the round (the browser stops its frames meanwhile).
    await setHidden(tab, true);
    await waitForState(tab, 'Pausing', 10);
    await setHidden(tab, false);
    await touchButton(tab, 'ButtonPauseContinue');
    await waitForState(tab, 'Playing', 10);
    log('hiding the tab paused the round; the pause screen resumed it');
    // The software GL of a headless browser fills three device pixels a point at about 15 frames
    // a second on two cores: too few frames to count the taps a win takes (the game counts one
    // tap in two frames at most). The rest of the round is tapped at one pixel a point, as a
    // change of the screen the game refits to, and the result is shown at three again.
    await setScale(tab, 1);
    log(`frames a second in the round at 1 pixel a point: ${(await frameRate(tab)).toFixed(1)}`);
    await tapUntil(40, () => stateLines(tab).at(-1) === 'STATE Result');
    log(`the round took ${((Date.now() - roundStart) / 1000).toFixed(1)} s of touches`);
    await setScale(tab, kScale);
    await new Promise(resolve => setTimeout(resolve, 2500));  // the result counts up
    const result = await dump(tab);
    await screenshot(tab, 'result');
    if (result.resultState !== 'Win') {
        fail(`the round ended as ${result.resultState}, not a win`);
    }

    // The win is saved (the high score, the rounds won). The tab then dies at once, with no
    // unloading and no chance to write anything more; a new tab must find the progress.
    const before = result.store;
    log(`saved: ${JSON.stringify(before)}`);
    const crashed = tab;
    crashed.send('Page.crash').catch(() => {});
    await waitFor('the tab to crash', () => crashed.crashed, 10);
    tab = await openTab('tab after the crash');
    await loadGame(tab);
    const after = (await dump(tab)).store;
    if (JSON.stringify(after) !== JSON.stringify(before) || Object.keys(after).length === 0) {
        fail(`the new tab found ${JSON.stringify(after)}, not the saved ${JSON.stringify(before)}`);
    }

    // The back key twice in the lobby quits: a page cannot close, so the game starts afresh.
    // The first is the browser's own back (a phone's back button), which must stay on the page.
    await touch(tab, kWidth / 2, kHeight / 2);
    await waitForState(tab, 'InLobby', 20);
    await new Promise(resolve => setTimeout(resolve, 800));
    const page = await evaluate(tab, 'location.href');
    await evaluate(tab, 'history.back()');
    await new Promise(resolve => setTimeout(resolve, 300));
    await tab.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Escape', code: 'Escape',
                                              windowsVirtualKeyCode: 27});
    await tab.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Escape', code: 'Escape',
                                              windowsVirtualKeyCode: 27});
    await waitFor('QUIT', () => tab.lines.includes('QUIT'), 10);
    await waitForState(tab, 'Intro', 10);
    const still = await evaluate(tab, 'location.href');
    if (still !== page) {
        fail(`the browser's back left the game's page for ${still}`);
    }
    log("the browser's back and the back key quit to a fresh intro");
    // And a plain reload finds the progress as well.
    const kept = (await dump(tab)).store;
    await loadGame(tab);
    const reloaded = (await dump(tab)).store;
    if (JSON.stringify(reloaded) !== JSON.stringify(kept)) {
        fail(`the reload found ${JSON.stringify(reloaded)}, not ${JSON.stringify(kept)}`);
    }

    // A driver script run in the page (as the window's --script), to its end; at one pixel a
    // point, as the software GL draws every frame of it.
    const scripted = await openTab('scripted tab', 1);
    await scripted.send('Page.navigate',
                        {url: `${origin}/index.html?script=/scripts/demo.txt&fast`});
    const ended = await waitFor('the script to end', () =>
        scripted.lines.find(line => line.startsWith('armwrestle: the script ended')), 60);
    const scriptStates = stateLines(scripted).join(', ');
    log(`${ended}: ${scriptStates}`);
    if (!ended.endsWith('status 0') || !scriptStates.endsWith('STATE Playing') ||
        !scripted.lines.some(line => line.startsWith('DUMP {'))) {
        fail(`the script did not run through: ${ended}; ${scriptStates}`);
    }
    await cdp.send('Target.closeTarget', {targetId: scripted.targetId});

    // A second tab of the game waits while the first plays, saying why.
    const second = await openTab('second tab');
    await second.send('Page.navigate', {url: `${origin}/index.html`});
    await new Promise(resolve => setTimeout(resolve, 3000));
    const says = await evaluate(second, "document.getElementById('status').textContent");
    if (!/another tab/.test(says) || stateLines(second).length > 0) {
        fail(`the second tab did not wait for the first: "${says}", ${stateLines(second)}`);
    }
    await cdp.send('Target.closeTarget', {targetId: tab.targetId});
    await waitForState(second, 'Intro', 30);
    log('the second tab started once the first closed');

    for (const t of tabs) {
        for (const error of t.errors) {
            fail(`${t.name}: ${error}`);
        }
    }
}
