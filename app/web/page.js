// Runs inside the game's script before its code starts: the save folder on the browser's
// IndexedDB, the game's log lines in the console, and Module.turnup, the page's view of
// the running game.

(function () {
    'use strict';

    // Where the game keeps save.db; engine/store/DeviceSaveStore reads it from here.
    var SaveFolder = '/userdata/turnup';
    var SaveFile = SaveFolder + '/save.db';
    // The copy of save.db written as the page is left (see keep below).
    var KeptCopyKey = 'turnup.save.db';
    // IndexedDB answers within milliseconds; one that never answers (some private modes,
    // browsers driven in virtual time) must not keep the game from starting.
    var LoadTimeoutMs = 5000;

    // loaded: the folder holds what the browser kept, so copying it back loses nothing.
    // syncs counts the finished copies, failures the refused ones.
    var saves = {
        folder: SaveFolder,
        loaded: false,
        problem: '',
        syncs: 0,
        failures: 0,
        syncing: false,
        again: false,
    };

    // Copies the folder to IndexedDB. One copy runs at a time; a flush during a copy asks
    // for one more afterwards, so the last flush always reaches the browser's storage.
    saves.sync = function () {
        if (!saves.loaded)
            return;
        if (saves.syncing) {
            saves.again = true;
            return;
        }
        saves.syncing = true;
        FS.syncfs(false, function (error) {
            saves.syncing = false;
            if (error) {
                saves.failures++;
                console.warn('warning: the game could not write its saves to this browser\'s storage (' + error + ')');
            } else {
                saves.syncs++;
            }
            if (saves.again) {
                saves.again = false;
                saves.sync();
            }
        });
    };

    // IndexedDB writes are asynchronous, and a page being left (reloaded, closed) may be
    // stopped before the copy of the last flush lands. So the page also keeps save.db in
    // localStorage, which writes at once, whenever it is left; at the next start that copy
    // replaces the one from IndexedDB when it is newer. Only save.db: the store keeps no
    // journal between flushes, and copies of damaged files set aside are not progress.
    saves.kept = 0;
    saves.restored = false;

    function fileTime(path) {
        try {
            return FS.stat(path).mtime.getTime();
        } catch (error) {
            return null;
        }
    }

    function toBase64(bytes) {
        var text = '';
        for (var i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    }

    function fromBase64(text) {
        var binary = atob(text);
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    saves.keep = function () {
        if (!saves.loaded)
            return;
        var time = fileTime(SaveFile);
        if (time === null)
            return;
        try {
            var copy = { time: time, data: toBase64(FS.readFile(SaveFile)) };
            localStorage.setItem(KeptCopyKey, JSON.stringify(copy));
            saves.kept++;
        } catch (error) {
            console.warn('warning: the game could not keep a copy of its saves in this browser\'s storage (' + error + ')');
        }
    };

    // After IndexedDB filled the folder: puts back the copy kept as the page was last left
    // when it is newer than the file IndexedDB had (or IndexedDB had none), and drops it
    // otherwise. A copy that cannot be read is dropped, and IndexedDB's file stays.
    function restoreKeptCopy() {
        var text = null;
        try {
            text = localStorage.getItem(KeptCopyKey);
        } catch (error) {
            return;
        }
        if (text === null)
            return;
        var drop = function () {
            try {
                localStorage.removeItem(KeptCopyKey);
            } catch (error) {
                // Read-only storage: the copy stays, and stays older than the next flush.
            }
        };
        var copy;
        try {
            copy = JSON.parse(text);
            if (typeof copy.time !== 'number' || !isFinite(copy.time) || typeof copy.data !== 'string')
                throw new Error('not a kept copy of the saves');
            copy.bytes = fromBase64(copy.data);
        } catch (error) {
            console.warn('warning: the copy of the saves kept in this browser is damaged and was dropped (' + error + ')');
            drop();
            return;
        }
        var stored = fileTime(SaveFile);
        if (stored !== null && stored >= copy.time) {
            drop();
            return;
        }
        FS.writeFile(SaveFile, copy.bytes);
        // The file's time is the flush it holds, so the next start compares like with like.
        FS.utime(SaveFile, copy.time, copy.time);
        saves.restored = true;
    }

    var leave = function () {
        // The game flushes as it loses focus, then the result is kept at once.
        if (Module.calledRun)
            Module.ccall('turnup_web_page_leaving', null, [], []);
        saves.keep();
    };
    ['pagehide', 'beforeunload'].forEach(function (type) { window.addEventListener(type, leave); });
    document.addEventListener('freeze', leave);

    Module.turnupSaves = saves;

    Module.preRun = [].concat(Module.preRun || []);
    Module.preRun.push(function () {
        FS.mkdirTree(SaveFolder);
        FS.mount(IDBFS, {}, SaveFolder);
        addRunDependency('turnup-saves');
        var settled = false;
        var settle = function (problem) {
            if (settled)
                return;
            settled = true;
            saves.loaded = !problem;
            saves.problem = problem ? String(problem) : '';
            if (problem) {
                console.warn('warning: the saves in this browser\'s storage could not be read (' + saves.problem + ')');
            } else {
                restoreKeptCopy();
                // IndexedDB gets the restored file too, before the game changes anything.
                if (saves.restored)
                    saves.sync();
            }
            removeRunDependency('turnup-saves');
        };
        var timer = setTimeout(function () { settle('IndexedDB did not answer'); }, LoadTimeoutMs);
        try {
            FS.syncfs(true, function (error) {
                clearTimeout(timer);
                settle(error || null);
            });
        } catch (error) {
            clearTimeout(timer);
            settle(error);
        }
    });

    // Browsers start a page's sound only in answer to the player: SDL's audio context waits
    // suspended until then. SDL resumes it on the first touchstart, which browsers do not
    // count as such an answer (the end of a touch is), so a phone would stay silent; the
    // events that do count resume it here, for as long as it is suspended.
    var ActivationEvents = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    var resumeAudio = function () {
        var context = Module.SDL2 && Module.SDL2.audioContext;
        if (!context)
            return;
        if (context.state === 'suspended' && (!navigator.userActivation || navigator.userActivation.isActive))
            context.resume();
        if (context.state === 'running' || context.state === 'closed') {
            ActivationEvents.forEach(function (type) { document.removeEventListener(type, resumeAudio, true); });
        }
    };
    ActivationEvents.forEach(function (type) { document.addEventListener(type, resumeAudio, true); });

    // The game writes its warnings and errors to stderr, with "warning: " or "error: " first;
    // the console marks the level itself, so the word is not repeated.
    Module.print = function (text) { console.log(text); };
    Module.printErr = function (text) {
        if (/^error: /.test(text))
            console.error(text.replace(/^error: /, ''));
        else
            console.warn(text.replace(/^warning: /, ''));
    };

    // Filled by the frame loop (engine/backend/sdl/WebLoop): frames drawn and when the first
    // was shown (ms since the page started loading). describe(name) tells where the first
    // object of that name is on the canvas (in canvas pixels), whether a tap there reaches
    // it, and what its text says.
    Module.turnup = {
        frames: 0,
        firstFrameMs: null,
        describe: function (name) {
            return JSON.parse(Module.ccall('turnup_web_describe', 'string', ['string'], [String(name)]));
        },
    };
})();
