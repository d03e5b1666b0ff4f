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

    // IndexedDB is outside input: a record of the saves' database that the folder cannot be made
    // from (no date for its time, no file or folder mode, no bytes for a file) would stop the
    // reading for good. Each such record is moved to a database of its own, kept as it was, and
    // the game starts from the rest.
    var setAsideName = 'tavern-arm-wrestling-set-aside';
    function isSoundRecord(record) {
        if (!record || typeof record !== 'object' || !(record.timestamp instanceof Date) ||
            isNaN(record.timestamp.getTime()) || typeof record.mode !== 'number') {
            return false;
        }
        if (FS.isDir(record.mode)) {
            return true;
        }
        return FS.isFile(record.mode) && ArrayBuffer.isView(record.contents);
    }
    function openDatabase(name, upgrade) {
        return new Promise(function (resolve, reject) {
            var request = indexedDB.open(name);
            request.onupgradeneeded = function () {
                upgrade(request.result);
            };
            request.onsuccess = function () {
                resolve(request.result);
            };
            request.onerror = function () {
                reject(request.error);
            };
        });
    }
    function finished(transaction) {
        return new Promise(function (resolve, reject) {
            transaction.oncomplete = function () {
                resolve();
            };
            transaction.onerror = transaction.onabort = function () {
                reject(transaction.error);
            };
        });
    }
    function setAsideBadRecords() {
        if (typeof indexedDB === 'undefined') {
            return Promise.resolve();
        }
        var store = 'FILE_DATA';  // emscripten's IDBFS keeps the folder there, one record a path
        var bad = [];
        return openDatabase(saveFolder, function () {}).then(function (db) {
            if (!db.objectStoreNames.contains(store)) {
                db.close();
                return;  // a first visit: nothing saved yet
            }
            var reading = db.transaction(store, 'readonly');
            reading.objectStore(store).openCursor().onsuccess = function (event) {
                var cursor = event.target.result;
                if (cursor) {
                    if (!isSoundRecord(cursor.value)) {
                        bad.push({path: String(cursor.primaryKey), record: cursor.value});
                    }
                    cursor.continue();
                }
            };
            return finished(reading).then(function () {
                if (bad.length === 0) {
                    db.close();
                    return;
                }
                // Kept first, removed after: a tab closed in between finds it in both.
                return openDatabase(setAsideName, function (aside) {
                    aside.createObjectStore('records', {autoIncrement: true});
                }).then(function (aside) {
                    var keeping = aside.transaction('records', 'readwrite');
                    bad.forEach(function (entry) {
                        keeping.objectStore('records').add(
                            {path: entry.path, setAside: new Date(), record: entry.record});
                    });
                    return finished(keeping).then(function () {
                        aside.close();
                    });
                }).then(function () {
                    var removing = db.transaction(store, 'readwrite');
                    bad.forEach(function (entry) {
                        removing.objectStore(store).delete(entry.path);
                    });
                    return finished(removing);
                }).then(function () {
                    db.close();
                    bad.forEach(function (entry) {
                        console.warn('armwrestle: the saved record ' + entry.path + ' could not be ' +
                                     'read; it is set aside in the IndexedDB database "' +
                                     setAsideName + '" and the game starts without it');
                    });
                });
            });
        }).catch(function (error) {
            console.warn('armwrestle: the saves could not be checked before reading: ' + error);
        });
    }

    function loadSaves(done) {
        setAsideBadRecords().then(function () {
            FS.mkdir(saveFolder);
            FS.mount(IDBFS, {}, saveFolder);
            FS.syncfs(true, function (error) {
                if (error) {
                    console.error('Reading the saves from IndexedDB failed: ' + error);
                }
                // From here each flush of a file or of the folder (the store flushes every save)
                // waits until IndexedDB has it: with asyncify, emscripten's fsync syncs the
                // mount. IndexedDB commits each write whole, so a tab closed in the middle keeps
                // the previous save.
                done();
            });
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

    function loadTheSaves() {
        addRunDependency('saves');
        holdTheLock(function () {
            loadSaves(function () {
                removeRunDependency('saves');
            });
        });
    }

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        if (scripted) {
            return;  // a script plays from a folder of its own
        }
        loadTheSaves();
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
                // The game plays as on a visit without the script, from the player's saves.
                var reason = 'the script ' + Module.scriptUrl + ' could not be loaded (' + error + ')';
                console.warn('armwrestle: ' + reason + '; the game starts without it');
                if (Module.onNotice) {
                    Module.onNotice('Not taken from the address: ' + reason +
                                    '. The game starts with its defaults.');
                }
                var args = Module.arguments;
                var at = args.indexOf('--script');
                args.splice(at, 2);
                if (args.indexOf('--fast') >= 0) {
                    args.splice(args.indexOf('--fast'), 1);
                }
                scripted = false;
                catchTheBack();
                loadTheSaves();
                removeRunDependency('script');
            });
        });
    }
})();