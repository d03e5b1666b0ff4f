// The page's frames through the keen player's Hard round (KeenPlayer.h) in headless Chromium on
// its software GL, at a phone's size (390 x 844 points) held at so many pixels a point. The round
// is the driver's recording (keen_round), run in the page as a script: one game frame to each of
// the browser's frames, drawn as when played.
//
//   node bench/page_fps.mjs KEEN_ROUND PAGE_FOLDER [PAGE_FOLDER...] [--ratio R] [--runs N]
//
// KEEN_ROUND: the keen_round binary; R: pixels a point (3, a phone's, unless told). With several
// folders (an old build and a new one) the rounds go one page after the other, in turns, so a
// busy machine weighs on each alike. Prints, for each round: its frames a second (and the slowest
// tenth's), and the processor time the browser's processes took a frame, which a machine shared
// with other work changes less than the frames a second; then the medians.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import {CdpConnection} from '../tests/web/cdp.mjs';

const kWidth = 390;
const kHeight = 844;
const kTicksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'])) || 100;
const argv = process.argv.slice(2);
function option(name, fallback) {
    const at = argv.indexOf(name);
    return at < 0 ? fallback : argv.splice(at, 2)[1];
}
const pixels = Number(option('--ratio', '3'));
const runs = Number(option('--runs', '3'));
const [keenRound, ...pages] = argv;
if (!keenRound || pages.length === 0 || !(runs > 0) || !(pixels > 0)) {
    console.error('usage: node page_fps.mjs KEEN_ROUND PAGE_FOLDER... [--ratio R] [--runs N]');
    process.exit(2);
}
// From a fresh game's start into Hard's duel, then the recorded round.
const script = execFileSync(keenRound, ['Hard1', `${kWidth * pixels}x${kHeight * pixels}`, '--script'],
                            {stdio: ['ignore', 'pipe', 'ignore']});

// Page N under /N/, the script at /keen.txt.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name === '/keen.txt') {
        response.writeHead(200, {'Content-Type': 'text/plain'});
        response.end(script);
        return;
    }
    const [, index, rest] = /^\/(\d+)(\/.*)$/.exec(name) || [];
    const root = index !== undefined && pages[Number(index)] ? path.resolve(pages[Number(index)])
                                                             : '';
    const file = root && path.resolve(root, '.' + (rest === '/' ? '/index.html' : rest));
    if (!file || !file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404);
        response.end();
        return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    response.end(fs.readFileSync(file));
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'armwrestle-page-fps-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
               `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'];
if (process.getuid && process.getuid() === 0) {
    flags.unshift('--no-sandbox');
}
const chromium = spawn('chromium', flags, {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
const cdp = new CdpConnection(chromium.stdio[3], chromium.stdio[4]);

// In the page before anything of it runs: each of its frames and when the game said its state,
// on the page's clock; the canvas held at the pixels a point asked for (the game's own choice
// not taken); no service worker downloading the build beside the round.
const kWatch = `(() => {
    const seen = window.armwrestleSeen = {frames: [], states: []};
    const log = console.log;
    console.log = (...args) => {
        const text = args.join(' ');
        if (text.startsWith('STATE ')) seen.states.push(text.slice(6));
        log.apply(console, args);
    };
    const step = now => { seen.frames.push(now); requestAnimationFrame(step); };
    requestAnimationFrame(step);
    let module;
    Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: made => {
        module = made;
        Object.defineProperty(made, 'pixelRatioCap', {configurable: true, get: () => undefined,
                                                      set: () => {}});
    }});
    Object.defineProperty(navigator, 'serviceWorker', {configurable: true, value: undefined});
})()`;

async function evaluate(sessionId, expression) {
    const {result, exceptionDetails} = await cdp.send(
        'Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true}, sessionId);
    if (exceptionDetails) {
        throw new Error(`${expression}: ${exceptionDetails.exception?.description}`);
    }
    return result.value;
}

// User and system time of the browser and every process under it, in milliseconds.
function browserCpuMilliseconds() {
    const parents = new Map();
    const times = new Map();
    for (const pid of fs.readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
        let stat;
        try {
            stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
        } catch {
            continue;  // gone meanwhile
        }
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        parents.set(Number(pid), Number(fields[1]));
        times.set(Number(pid), Number(fields[11]) + Number(fields[12]));
    }
    let ticks = 0;
    for (const [pid, time] of times) {
        for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
            if (at === chromium.pid) {
                ticks += time;
                break;
            }
        }
    }
    return ticks * 1000 / kTicksPerSecond;
}

async function playRound(page) {
    const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
    const send = (method, params) => cdp.send(method, params, sessionId);
    await send('Page.enable');
    await send('Emulation.setDeviceMetricsOverride',
               {width: kWidth, height: kHeight, deviceScaleFactor: pixels, mobile: true});
    await send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await send('Page.addScriptToEvaluateOnNewDocument', {source: kWatch});
    await send('Page.navigate',
               {url: `${origin}/${page}/index.html?seed=7&input=touch&script=/keen.txt`});
    // When the page is first seen in the round and out of it, with the processor time then.
    const marks = {};
    const deadline = Date.now() + 240000;
    while (!marks.Result) {
        await new Promise(resolve => setTimeout(resolve, 40));
        const seen = await evaluate(sessionId, `(s => s && {states: s.states,
            now: performance.now(), ratio: Module.canvas.width / ${kWidth}})(
            window.armwrestleSeen)`).catch(() => null);
        const cpu = browserCpuMilliseconds();
        for (const state of ['Playing', 'Result']) {
            if (seen && !marks[state] && seen.states.includes(state)) {
                marks[state] = {now: seen.now, cpu, ratio: seen.ratio};
            }
        }
        if (Date.now() > deadline) {
            throw new Error(`${pages[page]}: no result within 240 s (${JSON.stringify(seen)})`);
        }
    }
    const gaps = await evaluate(sessionId, `(f => f.filter(t => t >= ${marks.Playing.now} &&
        t <= ${marks.Result.now}).map((t, i, all) => i ? t - all[i - 1] : 0).slice(1))(
        window.armwrestleSeen.frames)`);
    await cdp.send('Target.closeTarget', {targetId});
    gaps.sort((a, b) => a - b);
    const mean = values => values.reduce((a, b) => a + b, 0) / values.length;
    return {fps: 1000 / mean(gaps), slowTenthFps: 1000 / mean(gaps.slice(gaps.length * 0.9)),
            frames: gaps.length + 1, ratio: marks.Result.ratio,
            cpuPerFrame: (marks.Result.cpu - marks.Playing.cpu) / (gaps.length + 1)};
}

try {
    const results = pages.map(() => []);
    for (let run = 0; run < runs; ++run) {
        for (let page = 0; page < pages.length; ++page) {
            const result = await playRound(page);
            results[page].push(result);
            console.log(`${pages[page]}: ${result.fps.toFixed(1)} frames a second (slowest ` +
                        `tenth ${result.slowTenthFps.toFixed(1)}), ` +
                        `${result.cpuPerFrame.toFixed(1)} ms of the browser's processor time a ` +
                        `frame, over ${result.frames} frames at ${result.ratio} pixels a point`);
        }
    }
    const median = values => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
    for (let page = 0; page < pages.length; ++page) {
        console.log(`${pages[page]}: median ${median(results[page].map(r => r.fps)).toFixed(1)} ` +
                    `frames a second, ${median(results[page].map(r => r.cpuPerFrame)).toFixed(1)} ` +
                    `ms a frame, over ${runs} rounds`);
    }
} finally {
    const exited = new Promise(resolve => chromium.once('exit', resolve));
    await cdp.send('Browser.close').catch(() => chromium.kill());
    await Promise.race([exited, new Promise(resolve => setTimeout(resolve, 5000))]);
    chromium.kill();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
}
