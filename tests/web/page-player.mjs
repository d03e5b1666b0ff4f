// Plays the page in headless Chromium for a test that runs it: one command a line on stdin, one
// JSON answer a line on stdout ({"ok": true, ...} or {"ok": false, "error": ...}). Tabs are named;
// a tab of another profile has a storage of its own (a browser context), as another player's
// browser would.
//
//   node tests/web/page-player.mjs
//   open TAB PROFILE URL [SCALE]  a new tab on URL (SCALE device pixels a CSS pixel), until the
//                            game's intro
//   win TAB                  from the intro, a round played by touch and won: {"score": N}
//   until TAB SECONDS TEXT   until a console line of the tab holds TEXT
//   eval TAB EXPRESSION      the expression's value in the tab
//   lines TAB                the tab's console lines so far
//   crash TAB                the tab dies at once, with no chance to write anything more
//   quit
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

import {CdpConnection, evaluate, waitFor} from './cdp.mjs';
import {dump, locate, pageCoordinates, touch} from './game-tab.mjs';

const kWidth = 390;
const kHeight = 844;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'armwrestle-page-player-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync',
               '--enable-unsafe-swiftshader', `--user-data-dir=${profile}`,
               '--remote-debugging-pipe', 'about:blank'];
if (process.getuid && process.getuid() === 0) {
    flags.unshift('--no-sandbox');
}
const chromium = spawn('chromium', flags, {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
const cdp = new CdpConnection(chromium.stdio[3], chromium.stdio[4]);
const contexts = new Map();  // profile name -> browser context id ('' for the default one)
const tabs = new Map();

async function openTab(name, profileName, url, scale = 1) {
    if (!contexts.has(profileName)) {
        const context = contexts.size === 0
                            ? ''
                            : (await cdp.send('Target.createBrowserContext')).browserContextId;
        contexts.set(profileName, context);
    }
    const context = contexts.get(profileName);
    const {targetId} = await cdp.send('Target.createTarget', {
        url: 'about:blank', ...(context ? {browserContextId: context} : {})});
    const {sessionId} = await cdp.send('Target.attachToTarget', {targetId, flatten: true});
    const tab = {name, sessionId, lines: [], crashed: false};
    tab.send = (method, params) => cdp.send(method, params, sessionId);
    cdp.on(sessionId, (method, params) => {
        if (method === 'Runtime.consoleAPICalled') {
            tab.lines.push(params.args.map(a => a.value ?? a.description ?? '').join(' '));
        } else if (method === 'Inspector.targetCrashed') {
            tab.crashed = true;
        }
    });
    await tab.send('Runtime.enable');
    await tab.send('Inspector.enable');
    await tab.send('Page.enable');
    await tab.send('Emulation.setDeviceMetricsOverride',
                   {width: kWidth, height: kHeight, deviceScaleFactor: scale, mobile: true});
    await tab.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    tabs.set(name, tab);
    await tab.send('Page.navigate', {url});
    await waitFor(`the intro in ${name}`, () => lastState(tab) === 'Intro', 60);
    return {};
}

function lastState(tab) {
    return tab.lines.filter(line => line.startsWith('STATE ')).at(-1)?.slice(6);
}



// Touches a button at the place `locate` gave.
async function touchAt(tab, where) {
    const [x, y] = await pageCoordinates(tab, where);
    await touch(tab, x, y);
}

async function touchButton(tab, name) {
    await touchAt(tab, await waitFor(`the button ${name}`, () => locate(tab, name), 20));
}

// A touch on the button when it can be pressed now; whether it was touched.
async function touchIfPressable(tab, name) {
    const where = await locate(tab, name);
    if (where) {
        await touchAt(tab, where);
    }
    return !!where;
}

// As a player: a touch on the intro, the greeting's OK if it is up, the lobby's start, then fast
// taps in the middle of the table until the result.
async function win(tab) {
    const from = tab.lines.length;
    await touch(tab, kWidth / 2, kHeight / 2);
    await waitFor(`the lobby in ${tab.name}`, () => lastState(tab) === 'InLobby', 20);
    await new Promise(resolve => setTimeout(resolve, 800));  // the curtain opens
    if ((await dump(tab)).active.letterDlg) {
        // A touch while the curtain still moves, or while a slow frame resizes the canvas, is
        // taken by the curtain or lost: touch OK again, as a player would, until it closes.
        let nextTouch = 0;
        await waitFor('the letter to close', async () => {
            if (!(await dump(tab)).active.letterDlg) {
                return true;
            }
            if (Date.now() >= nextTouch && await touchIfPressable(tab, 'letterBtnOK')) {
                nextTouch = Date.now() + 2000;
            }
            return false;
        }, 20);
    }
    await touchButton(tab, 'lobbyBtnStart');
    let nextStart = Date.now() + 3000;
    await waitFor(`the round in ${tab.name}`, async () => {
        if (lastState(tab) === 'Playing') {
            return true;
        }
        if (lastState(tab) === 'InLobby' && Date.now() >= nextStart &&
            await touchIfPressable(tab, 'lobbyBtnStart')) {
            nextStart = Date.now() + 3000;
        }
        return false;
    }, 30);
    const until = Date.now() + 60000;
    while (lastState(tab) !== 'Result') {
        if (Date.now() > until) {
            throw new Error('no result after 60 s of tapping');
        }
        await touch(tab, kWidth / 2, kHeight * 0.55);
        await new Promise(resolve => setTimeout(resolve, 30));
    }
    const scores = tab.lines.slice(from).filter(line => line.startsWith('SCORE '));
    if (scores.length !== 1) {
        throw new Error(`the round ended without one score: ${tab.lines.slice(-20).join(' | ')}`);
    }
    return {score: Number(scores[0].split(' ')[1])};
}

function tabNamed(name) {
    const tab = tabs.get(name);
    if (!tab) {
        throw new Error(`no tab ${name}`);
    }
    return tab;
}

async function perform(words, rest) {
    switch (words[0]) {
        case 'open':
            return openTab(words[1], words[2], words[3], Number(words[4] || 1));
        case 'win':
            return win(tabNamed(words[1]));
        case 'until': {
            const tab = tabNamed(words[1]);
            const text = rest(3);
            await waitFor(`"${text}" in ${tab.name}`, () => tab.lines.some(l => l.includes(text)),
                          Number(words[2]));
            return {};
        }
        case 'lines':
            return {lines: tabNamed(words[1]).lines};
        case 'eval':
            return {value: await evaluate(tabNamed(words[1]), rest(2))};
        case 'crash': {
            const tab = tabNamed(words[1]);
            tab.send('Page.crash').catch(() => {});
            await waitFor(`${tab.name} to crash`, () => tab.crashed, 10);
            tabs.delete(words[1]);
            return {};
        }
        default:
            throw new Error(`unknown command ${words[0]}`);
    }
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
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5});
    process.exit(0);
}

const input = readline.createInterface({input: process.stdin});
for await (const line of input) {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'quit') {
        break;
    }
    // The words from the n-th on, as the line has them.
    const rest = n => line.trim().replace(new RegExp(`^(\\S+\\s+){${n}}`), '');
    let answer;
    try {
        answer = {ok: true, ...(await perform(words, rest))};
    } catch (error) {
        const tab = tabs.get(words[1]);
        answer = {ok: false, error: String(error.stack || error),
                  console: tab ? tab.lines.slice(-30) : []};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
}
await finish();
