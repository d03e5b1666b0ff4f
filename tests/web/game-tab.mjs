// What the browser tests ask of the game running in a tab, and how they touch it as a player.

import {evaluate} from './cdp.mjs';

// The driver's dump of the running game.
export async function dump(tab) {
    // Straight calls: ccall takes the game, suspended between frames, for a call of its own.
    return JSON.parse(await evaluate(tab, 'UTF8ToString(Module._armwrestle_dump())'));
}

export async function touch(tab, x, y) {
    await tab.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await new Promise(resolve => setTimeout(resolve, 40));
    await tab.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Where the button is on the canvas, in CSS pixels ("x,y"); "" when it is not there to press.
export async function locate(tab, name) {
    return evaluate(tab, `(() => {
        const text = Module._malloc(256);
        stringToUTF8('${name}', text, 256);
        const where = UTF8ToString(Module._armwrestle_locate(text));
        Module._free(text);
        return where; })()`);
}

// The game tells where a button is from the canvas's corner; the canvas sits inside the safe area.
export async function pageCoordinates(tab, where) {
    const [x, y] = where.split(',').map(Number);
    const [left, top] = await evaluate(tab,
        '(r => [r.left, r.top])(Module.canvas.getBoundingClientRect())');
    return [x + left, y + top];
}
