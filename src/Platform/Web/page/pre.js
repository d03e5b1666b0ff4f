// The game's side of the page, run inside the game's script before the game starts: the saved
// store read from IndexedDB, the lock that lets one tab of the game play from it, the script of a
// test run, and where the game's output goes.
(function () {
    var saveFolder = '/save';
    var lockName = 'tavern-arm-wrestling-save';
    var scripted = (Module.arguments || []).indexOf('--script') >= 0;

    // The transcript goes to the console, its warnings and errors as such.
    Module.print = function (line) {
        if (line.indexOf('LOG ERROR ') === 0) {
            console.error(line);
        } else if (line.indexOf('LOG WARNING ') === 0) {
            console.warn(line);
        } else {
            console.log(line);
        }
    };
    Module.printErr = function (line) {
        console.error(line);
    };

    function loadSaves(done) {
        FS.mkdir(saveFolder);
        FS.mount(IDBFS, {}, saveFolder);
        FS.syncfs(true, function (error) {
            if (error) {
                console.error('Reading the saves from IndexedDB failed: ' + error);
            }
            // From here each flush of a file or of the folder (the store flushes every save)
            // waits until IndexedDB has it: with asyncify, emscripten's fsync syncs the mount.
            // IndexedDB commits each write whole, so a tab closed in the middle keeps the
            // previous save.
            done();
        });
    }

    // A second tab of the game would save over the first one's progress: it waits, saying why,
    // until the first one closes.
    function holdTheLock(granted) {
        if (!navigator.locks) {
            granted();
            return;
        }
        var forever = function () {
            granted();
            return new Promise(function () {});
        };
        navigator.locks.request(lockName, {ifAvailable: true}, function (lock) {
            if (lock) {
                return forever();
            }
            if (Module.onOpenElsewhere) {
                Module.onOpenElsewhere();
            }
            navigator.locks.request(lockName, forever);
        });
    }

    // The browser's own back (a phone's back button) is the game's back key, not a way off the
    // page: the page keeps an entry of its own on top of the history, which a back takes away
    // and the next touch or key puts back (browsers skip entries a page adds untouched).
    function catchTheBack() {
        var ours = false;
        var putBack = function () {
            if (!ours) {
                history.pushState({armwrestle: true}, '');
                ours = true;
            }
        };
        ['pointerup', 'touchend', 'keydown'].forEach(function (name) {
            document.addEventListener(name, putBack, true);
        });
        window.addEventListener('popstate', function (event) {
            var back = ours;
            ours = !!(event.state && event.state.armwrestle);
            if (back && !ours) {
                Module.backPresses = (Module.backPresses || 0) + 1;
            }
        });
    }
    if (!scripted) {
        catchTheBack();
    }

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        if (scripted) {
            return;  // a script plays from a folder of its own
        }
        addRunDependency('saves');
        holdTheLock(function () {
            loadSaves(function () {
                removeRunDependency('saves');
            });
        });
    });
    if (Module.scriptUrl) {
        Module.preRun.push(function () {
            addRunDependency('script');
            fetch(Module.scriptUrl).then(function (response) {
                if (!response.ok) {
                    throw new Error(response.status + ' ' + response.statusText);
                }
                return response.text();
            }).then(function (text) {
                FS.writeFile('/script.txt', text);
                removeRunDependency('script');
            }).catch(function (error) {
                console.error('Cannot load the script ' + Module.scriptUrl + ': ' + error);
            });
        });
    }
})();
