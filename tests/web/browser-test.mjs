// The game in a real browser: Debian's Chromium, headless, at a phone's size (390 x 844 CSS
// pixels, 3 device pixels to one, touch), driven over the DevTools protocol through a pipe.
// It loads the page (with a notch's safe-area insets), checks it installable, taps through the
// intro to the lobby; then with no network at all starts it again, plays a round by touch and
// wins it, crashes the tab and finds the progress kept in IndexedDB in a new one, quits with the
// back key. With the network back: a bad stored record and bad addresses start the game anyway;
// a new build is taken at the start after the one that downloads it, a broken one never. It runs
// driver scripts in the page (one feels the hits and keeps the screen on through stand-ins),
// opens a second tab that must wait, checks the download's size and that nothing was fetched
// twice, and fails on any console error. Screenshots go to the output folder.
//
//   node tests/web/browser-test.mjs PAGE_FOLDER OUTPUT_FOLDER BUILT_FOLDER
// (BUILT_FOLDER: emscripten's output, from which the test packages further builds.)
import {execFileSync, spawn} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import zlib from 'node:zlib';
import path from 'node:path';

import {CdpConnection, evaluate, waitFor} from './cdp.mjs';
import {dump, locate, pageCoordinates, touch} from './game-tab.mjs';
import {decodePng, describeImage} from './png.mjs';

const [pageFolder, outFolder, builtFolder] = process.argv.slice(2);
if (!pageFolder || !outFolder || !builtFolder) {
    console.error('usage: node browser-test.mjs PAGE_FOLDER OUTPUT_FOLDER BUILT_FOLDER');
    process.exit(2);
}
for (const file of ['index.html', 'sw.js', 'manifest.webmanifest']) {
    if (!fs.existsSync(path.join(pageFolder, file))) {
        console.error(`browser test: ${path.join(pageFolder, file)} is missing; the browser build ` +
                      `(make web) did not run or failed`);
        process.exit(1);
    }
}
fs.mkdirSync(outFolder, {recursive: true});
const here = path.dirname(new URL(import.meta.url).pathname);
const repository = path.resolve(here, '../..');

const kWidth = 390;
const kHeight = 844;
const kScale = 3;
// A phone's notch and its home bar, as the safe area's insets (CSS pixels).
const kInsets = {top: 47, bottom: 34, left: 0, right: 0};
const started = Date.now();
function log(text) {
    console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
}

// --- the page, served from a folder on a free port of 127.0.0.1, as a static host is told to in
// the README: the hashed names kept for good, the fixed ones asked again (with an ETag).
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.txt': 'text/plain', '.png': 'image/png',
               '.webmanifest': 'application/manifest+json'};
// The driver's scripts are served beside it, under /scripts/, and this test's own under
// /web-scripts/.
const scriptFolders = {'/scripts/': path.join(repository, 'tests/driver/scripts'),
                       '/web-scripts/': path.join(here, 'scripts')};
const served = {folder: path.resolve(pageFolder), down: false};
// Every whole file sent (status 200), by name and content: the same twice is a download wasted.
const downloads = new Map();
const server = http.createServer((request, response) => {
    if (served.down) {
        request.socket.destroy();
        return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const prefix = Object.keys(scriptFolders).find(start => name.startsWith(start));
    const [root, rest] = prefix ? [scriptFolders[prefix], name.slice(prefix.length - 1)]
                                : [served.folder, name];
    const file = path.resolve(root, '.' + (rest === '/' ? '/index.html' : rest));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404);
        response.end();
        return;
    }
    const body = fs.readFileSync(file);
    const tag = '"' + crypto.createHash('sha256').update(body).digest('hex').slice(0, 32) + '"';
    const hashed = /\.[0-9a-f]{16}\.[a-z]+$/.test(file);
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                     'Cache-Control': hashed ? 'public, max-age=31536000, immutable' : 'no-cache',
                     'ETag': tag};
    if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
    }
    const key = `${name} ${tag}`;
    downloads.set(key, (downloads.get(key) || 0) + 1);
    response.writeHead(200, headers);
    response.end(body);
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
const madeFolders = [];
// Errors the browser logs that a step causes on purpose (a fetch that must fail): not faults.
const expectedErrors = [];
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
    for (const folder of madeFolders) {
        fs.rmSync(folder, {recursive: true, force: true});
    }
    log(failed ? 'failed' : 'passed');
    process.exit(failed ? 1 : 0);
}
const watchdog = setTimeout(() => {
    fail('the test took longer than 330 s');
    finish();
}, 330000);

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
async function openTab(name, scale = kScale, insets = undefined) {
    const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
    const tab = {name, targetId, sessionId, lines: [], errors: []};
    tabs.push(tab);
    tab.send = (method, params) => cdp.send(method, params, sessionId);
    cdp.on(sessionId, (method, params) => {
        if (method === 'Runtime.consoleAPICalled') {
            const text = params.args.map(a => a.value ?? a.description ?? '').join(' ');
            tab.lines.push(text);
            if ((params.type === 'error' || params.type === 'assert') &&
                !expectedErrors.some(pattern => pattern.test(text))) {
                tab.errors.push(`console.${params.type}: ${text}`);
            }
        } else if (method === 'Runtime.exceptionThrown') {
            const details = params.exceptionDetails;
            tab.errors.push(`exception: ${details.exception?.description ?? details.text} ` +
                            `${JSON.stringify(details.stackTrace ?? '')}`);
        } else if (method === 'Inspector.targetCrashed') {
            tab.crashed = true;
        } else if (method === 'Log.entryAdded' && params.entry.level === 'error' &&
                   !expectedErrors.some(pattern =>
                       pattern.test(`${params.entry.text} ${params.entry.url ?? ''}`))) {
            log(`${name}: browser error ${params.entry.text}`);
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
    await tab.send('Network.enable');
    if (insets) {
        try {
            await tab.send('Emulation.setSafeAreaInsetsOverride', {insets});
            tab.insets = insets;
        } catch (error) {
            log(`${name}: this Chromium cannot emulate a notch (${error.message})`);
        }
    }
    return tab;
}

function stateLines(tab) {
    return tab.lines.filter(line => line.startsWith('STATE '));
}

// Until the game's latest state line names `state`.
async function waitForState(tab, state, seconds) {
    return waitFor(`STATE ${state} in ${tab.name}`,
                   () => stateLines(tab).at(-1) === `STATE ${state}`, seconds);
}



// Touches a button of the scene where the page shows it, once it can be pressed.
async function touchButton(tab, name) {
    const where = await waitFor(`the button ${name}`, () => locate(tab, name), 20);
    const [x, y] = await pageCoordinates(tab, where);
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
    // The game draws at the device's pixels a point, or fewer where its frames run long.
    await waitFor(`the canvas at ${scale} pixels a point`, () => evaluate(tab,
        `Module.canvas.width === Math.round(${kWidth} * Math.min(${scale},
                                                                 Module.pixelRatioCap || 99))`),
        10);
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
    if (tab.insets) {
        // The phone's notch, drawn over the page where the hardware would be.
        await evaluate(tab, `(() => {
            if (document.getElementById('test-notch')) return;
            const notch = document.createElement('div');
            notch.id = 'test-notch';
            notch.style.cssText = 'position:fixed;z-index:9;pointer-events:none;top:0;left:50%;' +
                'transform:translateX(-50%);width:160px;height:${tab.insets.top - 10}px;' +
                'background:#000;border-radius:0 0 22px 22px';
            const bar = document.createElement('div');
            bar.style.cssText = 'position:fixed;z-index:9;pointer-events:none;left:50%;' +
                'transform:translateX(-50%);bottom:${Math.round(tab.insets.bottom / 2) - 3}px;' +
                'width:134px;height:5px;border-radius:3px;background:#fff';
            notch.appendChild(bar);
            document.body.appendChild(notch);
            document.body.appendChild(bar); })()`);
    }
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

async function loadGame(tab, address = '/index.html?seed=5&fps') {
    const loadStart = Date.now();
    // The page before may itself have ended on the intro: only the new page's lines count.
    tab.lines.length = 0;
    await tab.send('Page.navigate', {url: `${origin}${address}`});
    await waitForState(tab, 'Intro', 30);
    // Until the new document is parsed there is no loading screen to ask about.
    await waitFor('the loading screen to go', () =>
        evaluate(tab, "document.getElementById('loading')?.classList.contains('gone') === true"),
        10);
    log(`${tab.name}: first frame ${Date.now() - loadStart} ms after the page started loading`);
}

// Waits for the page's service worker to be active, with the build it has.
async function workerReady(tab) {
    return evaluate(tab, `navigator.serviceWorker.ready.then(r => r.active.scriptURL)`);
}

// The build a page runs: the label package-page.py wrote into its index.html.
async function buildLabel(tab) {
    return evaluate(tab, "document.querySelector('meta[name=armwrestle-build]').content");
}

async function setOffline(tab, offline) {
    await tab.send('Network.emulateNetworkConditions',
                   {offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
}

// A build of the same game made again with another label: another index.html, so another set.
function packageBuild(label) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), `armwrestle-build-${label}-`));
    madeFolders.push(folder);
    execFileSync('python3', [path.join(repository, 'tools/web/package-page.py'), builtFolder,
                             path.join(repository, 'src/Platform/Web/page'), folder,
                             '--label', label], {stdio: 'ignore'});
    return folder;
}

// The page's installability as Chromium judges it, and its icons as the page loads them.
async function checkInstallable(tab) {
    const manifest = await tab.send('Page.getAppManifest');
    if (manifest.errors.length > 0 || !manifest.data) {
        fail(`the manifest: ${JSON.stringify(manifest.errors)}`);
        return;
    }
    const parsed = JSON.parse(manifest.data);
    const {installabilityErrors} = await tab.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length > 0) {
        fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
    }
    const icons = await evaluate(tab, `Promise.all(${JSON.stringify(parsed.icons)}.map(icon =>
        fetch(icon.src).then(r => r.blob()).then(createImageBitmap).then(
            b => [icon.sizes, icon.purpose, b.width + 'x' + b.height])))`);
    for (const [sizes, purpose, loaded] of icons) {
        if (sizes !== loaded) {
            fail(`the ${purpose} icon of ${sizes} loads as ${loaded}`);
        }
    }
    if (!icons.some(([, purpose]) => purpose === 'maskable') || parsed.display !== 'standalone') {
        fail(`the manifest lacks a maskable icon or standalone display: ${manifest.data}`);
    }
    log(`installable: "${parsed.name}", ${parsed.display}, ${parsed.orientation}, icons ` +
        icons.map(([sizes, purpose]) => `${sizes} ${purpose}`).join(', '));
}

async function run() {
    // A player's first visit opens the address itself.
    let tab = await openTab('first tab', kScale, kInsets);
    // While the page goes to full screen at the first touch, the browser handles the next touch
    // as a scroll and says that the game's own handling of it cannot cancel it: not a fault.
    expectedErrors.push(/^Ignored attempt to cancel a touchstart event with cancelable=false/);
    await loadGame(tab, '/');
    await new Promise(resolve => setTimeout(resolve, 500));  // the loading screen fades
    await screenshot(tab, 'intro');

    const audioStates = () =>
        evaluate(tab, "Object.values(AL.contexts || {}).map(c => c.audioCtx.state).join(',')");
    const silent = await audioStates();
    if (!/suspended/.test(silent)) {
        fail(`the sound is "${silent}" before any touch, not waiting for one`);
    }
    log(`the service worker: ${await workerReady(tab)}`);
    await checkInstallable(tab);

    // Intro -> lobby: a touch anywhere goes on, as a player's first touch would.
    await touch(tab, kWidth / 2, kHeight / 2);
    await waitForState(tab, 'InLobby', 20);
    const fullScreen = await evaluate(tab, '!!document.fullscreenElement');
    log(`full screen after the first touch: ${fullScreen}`);
    if (!fullScreen) {
        fail('the first touch in a browser tab did not ask for the whole screen');
    }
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

    // From here the network is gone: the host answers nothing and the tab is offline. The game
    // starts again from what the service worker kept, and plays a round.
    served.down = true;
    await setOffline(tab, true);
    expectedErrors.push(/sw\.js|ERR_INTERNET_DISCONNECTED|ERR_CONNECTION|Failed to fetch/);
    await loadGame(tab);
    log('the page started again with no network');
    await touch(tab, kWidth / 2, kHeight / 2);
    await waitForState(tab, 'InLobby', 20);
    await new Promise(resolve => setTimeout(resolve, 800));
    if ((await dump(tab)).active.letterDlg) {
        await touchButton(tab, 'letterBtnOK');  // the greeting stays until a round is played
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
    // The pause button, in the top corner, stays clear of the notch and the rounded corners.
    if (tab.insets) {
        const [x, y] = await pageCoordinates(tab, await locate(tab, 'btnPause'));
        const inside = y > kInsets.top && y < kHeight - kInsets.bottom && x > kInsets.left &&
                       x < kWidth - kInsets.right;
        log(`the pause button at ${x.toFixed(0)},${y.toFixed(0)} with the notch's insets ` +
            JSON.stringify(kInsets));
        if (!inside) {
            fail(`the pause button at ${x},${y} is under the notch or a corner`);
        }
        // Its whole round: 150 of the reference's 1080 across, half of it each side.
        const canvasTop = await evaluate(tab, 'Module.canvas.getBoundingClientRect().top');
        if (canvasTop < kInsets.top) {
            fail(`the game starts ${canvasTop} px from the top, under the notch`);
        }
    }
    log(`frames a second in the round at ${kScale} pixels a point: ${(await frameRate(tab)).toFixed(1)}, ` +
        `drawn at ${await evaluate(tab, `Module.canvas.width / ${kWidth}`)}`);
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
    await setOffline(crashed, false);  // the host stays down; the emulation would outlive the tab
    crashed.send('Page.crash').catch(() => {});
    await waitFor('the tab to crash', () => crashed.crashed, 10);
    tab = await openTab('tab after the crash');
    await setOffline(tab, true);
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
    log('offline: a round played by touch, and its progress kept through a crash and reloads');
    served.down = false;
    await setOffline(tab, false);

    // A stored record the saves' folder cannot be made from (its time is not a date) is set
    // aside, and the game starts with the rest of the saves.
    await evaluate(tab, `new Promise((resolve, reject) => {
        const open = indexedDB.open('/save');
        open.onsuccess = () => {
            const db = open.result;
            const writing = db.transaction('FILE_DATA', 'readwrite');
            writing.objectStore('FILE_DATA').put({timestamp: 'last Tuesday', mode: 33206,
                contents: new Uint8Array([65, 61, 49, 10])}, '/save/stray.txt');
            writing.oncomplete = () => { db.close(); resolve(); };
            writing.onerror = () => reject(writing.error);
        };
        open.onerror = () => reject(open.error); })`);
    await loadGame(tab);
    const setAside = await evaluate(tab, `new Promise(resolve => {
        const open = indexedDB.open('tavern-arm-wrestling-set-aside');
        open.onsuccess = () => {
            const all = open.result.transaction('records').objectStore('records').getAll();
            all.onsuccess = () => resolve(all.result.map(r => r.path + ' ' + r.record.timestamp));
        }; })`);
    const withTheRest = (await dump(tab)).store;
    log(`a bad stored record: the game started, set aside ${JSON.stringify(setAside)}`);
    if (!setAside.includes('/save/stray.txt last Tuesday') ||
        JSON.stringify(withTheRest) !== JSON.stringify(kept) ||
        !tab.lines.some(line => /stray\.txt could not be read/.test(line))) {
        fail(`the bad record: set aside ${JSON.stringify(setAside)}, saves ` +
             `${JSON.stringify(withTheRest)}`);
    }

    // An address the game cannot take: the reason on the page, and the game starts without it.
    expectedErrors.push(/missing\.txt/);
    for (const [query, reason, check] of [
        ['?script=/scripts/missing.txt', /missing\.txt could not be loaded \(Error: 404/,
         game => game.store.HighScore === kept.HighScore],
        ['?language=Klingon', /--language: "Klingon"/, game => game.language === 'English'],
        ['?seed=abc', /--seed: "abc"/, game => game.store.HighScore === kept.HighScore],
    ]) {
        await loadGame(tab, `/index.html${query}`);
        const said = await evaluate(tab, `(n => n.hidden ? '' : n.textContent)(
            document.getElementById('notice'))`);
        const game = await dump(tab);
        log(`${query}: "${said}"`);
        if (!reason.test(said) || !check(game)) {
            fail(`${query}: the page said "${said}"; the game: ${game.language}, ` +
                 `${JSON.stringify(game.store)}`);
        }
    }
    await screenshot(tab, 'bad-address');

    // A new build on the host: the next start downloads it and plays the old one; the start
    // after takes it, with the saves as they were.
    const keptBuilds = () => evaluate(tab, "caches.keys().then(k => k.join(' '))");
    const oldBuild = await keptBuilds();
    served.folder = packageBuild('second');
    await loadGame(tab);
    const oldLabel = await buildLabel(tab);
    log(`the new build on the host; the page plays "${oldLabel}"`);
    // Chromium looks for a new worker script about a minute after its last look, however often
    // the page asks.
    const newBuild = await waitFor('the new build to be downloaded whole', async () => {
        const builds = await keptBuilds();
        return builds !== oldBuild && !builds.includes(' ') && builds;
    }, 100);
    log(`kept: ${oldBuild}, then ${newBuild}`);
    await loadGame(tab);
    const newLabel = await buildLabel(tab);
    const withTheNewBuild = (await dump(tab)).store;
    log(`builds: "${oldLabel}" at the start after the deployment, "${newLabel}" at the next`);
    if (oldLabel !== '' || newLabel !== 'second' ||
        JSON.stringify(withTheNewBuild) !== JSON.stringify(kept)) {
        fail(`the new build: "${oldLabel}" then "${newLabel}", saves ` +
             `${JSON.stringify(withTheNewBuild)} instead of ${JSON.stringify(kept)}`);
    }
    // A broken deployment (its page cut short, as by a dropped download) is never taken: the
    // last whole build plays on.
    const broken = packageBuild('broken');
    const cutPage = path.join(broken, 'index.html');
    fs.truncateSync(cutPage, Math.floor(fs.statSync(cutPage).size / 2));
    const cut = `/ "${crypto.createHash('sha256').update(fs.readFileSync(cutPage)).digest('hex')
        .slice(0, 32)}"`;
    served.folder = broken;
    await loadGame(tab);
    await waitFor('the broken build to be tried and dropped', async () =>
        downloads.has(cut) && await evaluate(tab, `navigator.serviceWorker.getRegistration().then(
            r => !r.installing && !r.waiting)`), 100);
    if (await keptBuilds() !== newBuild) {
        fail(`after a broken deployment the worker keeps ${await keptBuilds()}, not ${newBuild}`);
    }
    await loadGame(tab);
    const stillLabel = await buildLabel(tab);
    log(`after a broken deployment the page runs "${stillLabel}"`);
    if (stillLabel !== 'second') {
        fail(`after a broken deployment the page runs "${stillLabel}", not the last whole build`);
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

    await feltHitsAndTheScreenKeptOn();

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
    await pixelRatioFollowsTheFrames(second);

    // What a player downloads: the worker's list, gzipped as a host sends it; and no file came
    // whole from the host twice (the worker takes what the first visit fetched from the
    // browser's cache). The worker's own script is the browser's update check at each start.
    const listed = JSON.parse(/const files = (\[[\s\S]*?\]);/.exec(
        fs.readFileSync(path.join(pageFolder, 'sw.js'), 'utf8'))[1]);
    let gzipped = 0;
    for (const {url} of listed) {
        const file = path.join(pageFolder, url === './' ? 'index.html' : url);
        gzipped += zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    }
    log(`the download: ${listed.length} files, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
    if (gzipped > 5e6) {
        fail(`the download is ${gzipped} bytes gzipped, over 5 MB`);
    }
    const twice = [...downloads].filter(([key, count]) => count > 1 && !key.startsWith('/sw.js '));
    log(`whole files sent: ${[...downloads.values()].reduce((a, b) => a + b, 0)}; ` +
        `sw.js ${[...downloads].filter(([key]) => key.startsWith('/sw.js ')).map(([, n]) => n)}`);
    if (twice.length > 0) {
        fail(`fetched twice: ${JSON.stringify(twice)}`);
    }

    for (const t of tabs) {
        for (const error of t.errors) {
            fail(`${t.name}: ${error}`);
        }
    }
}

// Felt hits and the screen kept on, through stand-ins for the browser's vibration and wake lock
// that write what they are asked on the console, among the game's own lines: a script plays a
// lost round with a strike and landings, a won one with a pause, and after the sound is switched
// off in the lobby, the lost one again.
async function feltHitsAndTheScreenKeptOn() {
    const tab = await openTab('felt tab', 1);
    await tab.send('Page.addScriptToEvaluateOnNewDocument', {source: `
        navigator.vibrate = pattern => { console.log('VIBRATE ' + JSON.stringify(pattern)); return true; };
        Object.defineProperty(navigator, 'wakeLock', {value: {request: () => {
            console.log('WAKE LOCK taken');
            const lock = new EventTarget();
            lock.release = () => { console.log('WAKE LOCK released'); return Promise.resolve(); };
            return Promise.resolve(lock); }}});`});
    await tab.send('Page.navigate', {url: `${origin}/index.html?script=/web-scripts/felt-hits.txt&fast`});
    const ended = await waitFor('the felt-hits script to end', () =>
        tab.lines.find(line => line.startsWith('armwrestle: the script ended')), 90);
    const lines = tab.lines.filter(line => /^(STATE|VIBRATE|WAKE LOCK|SOUND (Punch|VoiceFuddled))/.test(line));
    fs.writeFileSync(path.join(outFolder, 'felt-hits.txt'), lines.join('\n') + '\n');
    const soundOff = lines.lastIndexOf('STATE InLobby');
    const felt = lines.slice(0, soundOff).filter(line => line.startsWith('VIBRATE '));
    const feltSilent = lines.slice(soundOff).filter(line => line.startsWith('VIBRATE '));
    const pulses = {landing: 'VIBRATE [35]', strike: 'VIBRATE [60,40,90]',
                    win: 'VIBRATE [40,60,40,60,120]', loss: 'VIBRATE [300]'};
    log(`${ended}; felt with the sound on: ${felt.join(', ')}; with it off: ${feltSilent.length}`);
    for (const [hit, line] of Object.entries(pulses)) {
        if (!felt.includes(line)) {
            fail(`no vibration for a ${hit} (${line}) with the sound on`);
        }
    }
    const landedSilently = lines.slice(soundOff).some(line => line.startsWith('SOUND Punch'));
    if (feltSilent.length > 0 || !landedSilently) {
        fail(`with the sound off: ${feltSilent.length} vibrations, fists landed: ${landedSilently}`);
    }
    // The lock is held while a round runs (Ready, Playing) and let go at the pause, the result and
    // in the lobby.
    let held = false;
    let wrong = '';
    for (const line of lines) {
        if (line === 'WAKE LOCK taken') {
            held = true;
        } else if (line === 'WAKE LOCK released') {
            held = false;
        } else if (/^STATE (Pausing|Result|InLobby)$/.test(line) && held && !wrong) {
            // the page hears of it at the frame's end: the lock goes within the next lines
            const next = lines[lines.indexOf(line) + 1];
            if (next !== 'WAKE LOCK released' && !/^SOUND|^VIBRATE/.test(next ?? '')) {
                wrong = `still held after ${line}`;
            }
        }
    }
    const taken = lines.filter(line => line === 'WAKE LOCK taken').length;
    const pauses = lines.filter(line => line === 'STATE Pausing').length;
    log(`the screen kept on ${taken} times, over ${pauses} pause(s)`);
    if (taken < 4 || wrong || held) {
        fail(`the wake lock: taken ${taken} times; ${wrong || (held ? 'held at the end' : '')}`);
    }
    await cdp.send('Target.closeTarget', {targetId: tab.targetId});
}

// Where frames run long (here a CPU slowed down twentyfold) the game draws fewer pixels a point,
// and plays on as before: the same picture, fitted to the canvas, and touches that land on the
// buttons.
async function pixelRatioFollowsTheFrames(tab) {
    const ratio = () => evaluate(tab, `Module.canvas.width / ${kWidth}`);
    await loadGame(tab);
    await touch(tab, kWidth / 2, kHeight / 2);
    await waitForState(tab, 'InLobby', 20);
    await new Promise(resolve => setTimeout(resolve, 800));
    if ((await dump(tab)).active.letterDlg) {
        await touchButton(tab, 'letterBtnOK');
    }
    await new Promise(resolve => setTimeout(resolve, 1500));
    const before = await ratio();
    const sharp = await screenshot(tab, 'lobby-before-slowing');
    const sharpImage = decodePng(fs.readFileSync(path.join(outFolder, 'lobby-before-slowing.png')));
    if (before <= 1) {
        fail(`the lobby already draws at ${before} pixels a point unslowed; nothing to lower`);
        return;
    }
    await tab.send('Emulation.setCPUThrottlingRate', {rate: 20});
    const lowered = await waitFor('the pixels a point to go down', async () => {
        const now = await ratio();
        return now < before ? now : 0;
    }, 30);
    log(`slowed down, the lobby went from ${before} to ${lowered} pixels a point`);
    await tab.send('Emulation.setCPUThrottlingRate', {rate: 1});
    const stated = await waitFor('the frame rate line to say the ratio', () =>
        tab.lines.slice().reverse().find(line =>
            / frames a second at [0-9.]+ pixels a point$/.test(line) &&
            !line.endsWith(`at ${kScale} pixels a point`)), 10);
    log(`the page says: ${stated}`);
    await new Promise(resolve => setTimeout(resolve, 1000));
    // The same lobby, fitted to the canvas at its new size: compared in blocks of 10 points.
    const blurred = await screenshot(tab, 'lobby-after-slowing');
    const image = decodePng(fs.readFileSync(path.join(outFolder, 'lobby-after-slowing.png')));
    const block = 10 * kScale;
    // Most blocks the same: the lobby's own motion (a sign that sways, a word from the opponent)
    // moves a few; a picture left at the old size, or drawn to the old canvas, moves most.
    const differences = [];
    for (let by = 0; by + block <= image.height; by += block) {
        for (let bx = 0; bx + block <= image.width; bx += block) {
            let difference = 0;
            for (let c = 0; c < 3; ++c) {
                let a = 0;
                let b = 0;
                for (let y = by; y < by + block; ++y) {
                    for (let x = bx; x < bx + block; ++x) {
                        const at = (y * image.width + x) * 3 + c;
                        a += sharpImage.pixels[at];
                        b += image.pixels[at];
                    }
                }
                difference += Math.abs(a - b) / (block * block);
            }
            differences.push(difference / 3);
        }
    }
    const moved = differences.filter(difference => difference > 24).length / differences.length;
    log(`the lobby at ${lowered} against ${before} pixels a point: ` +
        `${(moved * 100).toFixed(1)} % of its blocks of 10 points differ; ` +
        `${sharp.colours} and ${blurred.colours} colours`);
    if (moved > 0.2) {
        fail(`the lobby at ${lowered} pixels a point is not the one at ${before} ` +
             `(${(moved * 100).toFixed(1)} % of its blocks differ)`);
    }
    // Touches still land: the round starts, its pause button pauses it and the pause's own
    // button resumes it.
    await touchButton(tab, 'lobbyBtnStart');
    await waitForState(tab, 'Playing', 30);
    await touchButton(tab, 'btnPause');
    await waitForState(tab, 'Pausing', 10);
    await touchButton(tab, 'ButtonPauseContinue');
    await waitForState(tab, 'Playing', 10);
    log(`at ${await ratio()} pixels a point the start, pause and continue buttons took touches`);
}
