// The headless driver built for the browser's C++ library, run under node: the game's assets
// (ARMWRESTLE_ASSETS, the repository's assets folder) appear where that build looks for them.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/assets');
    FS.mount(NODEFS, {root: process.env.ARMWRESTLE_ASSETS}, '/assets');
});
