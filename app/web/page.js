// Runs inside the game's script before its code starts: the save folder on the browser's
// IndexedDB, the game's log lines in the console, and Module.turnup, the page's view of
// the running game.

(function () {
    'use strict';

    // Where the game keeps save.db; engine/store/DeviceSaveStore reads it from here.
    var SaveFolder = '/userdata/turnup';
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
            if (problem)
                console.warn('warning: the saves in this browser\'s storage could not be read (' + saves.problem + ')');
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
