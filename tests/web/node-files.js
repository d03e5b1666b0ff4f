// The programs built with the browser's compiler and run under node (the headless driver, the
// engine's and the game's tests) find the repository's files where they look for them: the
// assets at /assets, as the page has them, and the repository (ARMWRESTLE_SOURCE) at its own
// path, for the tests' own files. Everything else is the program's memory, as in the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    var source = process.env.ARMWRESTLE_SOURCE;
    FS.mkdir('/assets');
    FS.mount(NODEFS, {root: source + '/assets'}, '/assets');
    FS.mkdirTree(source);
    FS.mount(NODEFS, {root: source}, source);
});
