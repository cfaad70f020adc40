// The browser build's smoke test: serves the built page on 127.0.0.1 and plays it in
// headless Chromium as a player would.
//
//   node tests/web/smoke.js --page <build>/page [--chromium /usr/bin/chromium] [--screenshot first.png]
//
// Checks that the page loads and shows its first frame; that the first scene is drawn (a
// pixel of the table's felt has the felt's colour, so neither an error page nor a black
// canvas passes); that taps reach the game (by touch and by mouse: the lobby's play
// button opens the table, the table's button turns a card); that audio starts with the
// first tap; that the progress made survives a reload, a hidden tab, a tab that dies and
// quitting (see playAndSave); that Escape is the back key (the table returns to the lobby,
// and the lobby quits, which shows a page with a button to play again); that the page says
// so plainly when WebAssembly or WebGL is missing; and that the console shows no error.
//
// Exit status: 0 passed, 1 failed, 77 skipped because Chromium could not be started at all.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { BrowserUnavailable, Page, launchBrowser, readPng, servePage } = require('./browser');

const SkipStatus = 77;
const PageName = 'turnup.html';
// The felt of the table in the first scene, as the browser draws it at the top and the
// bottom of the canvas (the vignette darkens it towards the edges).
const FeltSamples = [[0.5, 0.1], [0.5, 0.85]];

function parseArguments(argv) {
    const options = { chromium: process.env.TURNUP_CHROMIUM || '/usr/bin/chromium', page: null, screenshot: null };
    for (let i = 0; i < argv.length; ++i) {
        const name = argv[i];
        const value = argv[i + 1];
        if (name === '--page' && value) {
            options.page = value;
            ++i;
        } else if (name === '--chromium' && value) {
            options.chromium = value;
            ++i;
        } else if (name === '--screenshot' && value) {
            options.screenshot = value;
            ++i;
        } else {
            throw new Error(`unknown argument '${name}' (usage: smoke.js --page DIR [--chromium PATH] [--screenshot FILE])`);
        }
    }
    if (!options.page)
        throw new Error('--page DIR (the folder with turnup.html) is required');
    return options;
}

function check(condition, what) {
    if (!condition)
        throw new Error(what);
}

function isFelt([r, g, b]) {
    return g >= 60 && g <= 170 && g - r >= 40 && g - b >= 20;
}

function kilobytes(bytes) {
    return `${(bytes / 1024).toFixed(0)} KB`;
}

// What a first visit may download, summed over the gzip -9 sizes of the files it fetches:
// a phone on a slow connection should have the game in seconds. The art and sounds still
// to come need room below it.
const FirstVisitBudget = 3 * 1000 * 1000;
// Files the page server sends compressed, as any static host can be told to.
const CompressedTypes = ['.html', '.js', '.wasm', '.data'];
const IconPath = '/icon.png';

// Records what the page fetches from here on: { path: content-encoding } for every
// response from the page's own server.
async function recordFetches(page, origin) {
    const fetched = new Map();
    page.onEvent((message) => {
        if (message.method !== 'Network.responseReceived')
            return;
        const { response } = message.params;
        if (!response.url.startsWith(origin + '/'))
            return;
        const headers = Object.fromEntries(Object.entries(response.headers).map(([name, value]) => [name.toLowerCase(), value]));
        fetched.set(decodeURIComponent(new URL(response.url).pathname), headers['content-encoding'] || 'identity');
    });
    await page.send('Network.enable');
    return fetched;
}

// Checks the first visit's download against the budget and that the server compressed
// what it should; prints each file's share.
function checkFirstVisit(folder, fetched) {
    // A browser with a tab strip fetches the page's icon too; a headless one may not.
    if (!fetched.has(IconPath))
        fetched.set(IconPath, '(not fetched here, counted)');
    let total = 0;
    const lines = [];
    for (const [name, encoding] of fetched) {
        const file = path.join(folder, name);
        check(fs.existsSync(file), `the page fetched ${name}, which is not in ${folder}`);
        const gzipped = zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
        total += gzipped;
        lines.push(`  ${name}: ${kilobytes(gzipped)} gzipped, sent ${encoding}`);
        if (CompressedTypes.includes(path.extname(name)))
            check(encoding === 'gzip', `${name} was sent ${encoding}, not gzip-compressed`);
    }
    for (const wanted of ['/turnup.html', '/turnup.js', '/turnup.wasm', '/turnup.data'])
        check(fetched.has(wanted), `the first visit did not fetch ${wanted}: only ${[...fetched.keys()].join(', ')}`);
    const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
    console.log(`first visit: ${megabytes(total)} gzipped in ${fetched.size} files (budget ${megabytes(FirstVisitBudget)})`);
    console.log(lines.join('\n'));
    check(total <= FirstVisitBudget,
        `a first visit downloads ${total} bytes gzipped, more than the ${FirstVisitBudget} a phone should need`);
}

// The page's own description of an object (see engine/backend/sdl/WebLoop.h), or null.
function describe(page, name) {
    return page.evaluate(`window.Module && Module.turnup && Module.calledRun ? Module.turnup.describe(${JSON.stringify(name)}) : null`);
}

async function waitForActive(page, name, timeoutMs = 20000) {
    const expression = `(function () { var d = window.Module && Module.calledRun && Module.turnup.describe(${JSON.stringify(name)});
        return d && d.active ? d : null; })()`;
    return page.waitFor(expression, `'${name}' to be shown`, timeoutMs);
}

async function waitForText(page, name, wanted, timeoutMs = 10000) {
    const expression = `(function () { var d = Module.turnup.describe(${JSON.stringify(name)});
        return d && d.text === ${JSON.stringify(wanted)}; })()`;
    try {
        await page.waitFor(expression, `'${name}' to read "${wanted}"`, timeoutMs);
    } catch (error) {
        const seen = await describe(page, name);
        throw new Error(`${error.message}; it reads ${seen ? JSON.stringify(seen.text) : 'nothing (no such object)'}`);
    }
}

// Canvas pixels (what the game reports) to page coordinates (what input events take).
async function pagePoint(page, object) {
    return page.evaluate(`(function () { var c = Module.canvas, r = c.getBoundingClientRect();
        return { x: r.left + ${object.x} * r.width / c.width, y: r.top + ${object.y} * r.height / c.height }; })()`);
}

// Waits until nothing covers the object (a loading screen fades out over a new scene, and
// the game takes no input before it is gone).
async function waitForTappable(page, name) {
    const expression = `(function () { var d = window.Module && Module.calledRun && Module.turnup.describe(${JSON.stringify(name)});
        return d && d.active && d.tappable ? d : null; })()`;
    try {
        return await page.waitFor(expression, `'${name}' to be shown and tappable`, 20000);
    } catch (error) {
        throw new Error(`${error.message}; the page describes it as ${JSON.stringify(await describe(page, name))}`);
    }
}

async function tapObject(page, name, options) {
    const object = await waitForTappable(page, name);
    const point = await pagePoint(page, object);
    await page.tap(point.x, point.y, options);
}

function cardsLeftText(count) {
    return `${count} ${count === 1 ? 'card' : 'cards'} left`;
}

function numberIn(text, what) {
    const match = /(\d+)/.exec(text || '');
    check(match, `${what} shows no number: ${JSON.stringify(text)}`);
    return Number(match[1]);
}

// Loads the page (or, without a url, waits on the one loading) up to its first frames.
async function loadGame(page, url) {
    if (url)
        await page.navigate(url);
    await page.waitFor('window.Module && Module.turnup && Module.turnup.frames >= 2', 'the first frames', 20000);
    const state = await page.evaluate(`({ firstFrameMs: Module.turnup.firstFrameMs, saves: Module.turnupSaves.loaded,
        problem: Module.turnupSaves.problem, loading: !document.getElementById('loading').classList.contains('hidden'),
        message: !document.getElementById('message').classList.contains('hidden') })`);
    check(state.saves, `the page could not read its saves from IndexedDB (${state.problem})`);
    check(!state.loading, 'the loading indicator still shows after the first frame');
    check(!state.message, 'the page shows a message instead of the game');
    return state;
}

// From the first scene to the table: the loader opens the lobby, whose play button opens
// the table.
async function openTable(page, tapOptions) {
    await tapObject(page, 'PlayButton', tapOptions);
    await waitForTappable(page, 'TurnButton');
    const tally = await waitForActive(page, 'TurnTally');
    return numberIn(tally.text, 'the turn tally');
}

async function checkFirstScene(page, screenshotFile) {
    const shot = await page.screenshot();
    if (screenshotFile) {
        fs.mkdirSync(path.dirname(path.resolve(screenshotFile)), { recursive: true });
        fs.writeFileSync(screenshotFile, shot);
    }
    const image = readPng(shot);
    const canvas = await page.evaluate(`(function () { var r = Module.canvas.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height, dpr: window.devicePixelRatio }; })()`);
    check(canvas.width > 0 && canvas.height > canvas.width, `the canvas is not a portrait picture: ${JSON.stringify(canvas)}`);
    for (const [fx, fy] of FeltSamples) {
        const x = (canvas.x + fx * canvas.width) * canvas.dpr;
        const y = (canvas.y + fy * canvas.height) * canvas.dpr;
        const colour = image.pixel(x, y);
        check(isFelt(colour), `the pixel at ${fx * 100}% x ${fy * 100}% of the canvas is rgb(${colour}), not the table's felt`);
    }
}

// The progress a player makes that must outlive a reload, and how the test makes and
// reads it: today the turn tally of the demo table. When the game's own scenes replace the
// demo table, this object is what changes (what a fresh profile shows, how to reach the
// place that shows the progress, how to make some, how to leave for the lobby); the
// reload, crash and quit checks below stay as they are. States are compared as JSON.
const Progress = {
    what: 'the turn tally',
    fresh: 0,
    // From the lobby to where the progress shows; resolves to what it shows.
    async open(page, tapOptions) {
        return openTable(page, tapOptions);
    },
    // Makes `steps` turns from `state` (one tap each, by finger and mouse in turn).
    async advance(page, state, steps) {
        let cardsLeft = numberIn((await describe(page, 'CardsLeft')).text, 'the cards-left line');
        check(cardsLeft >= steps, `the table has only ${cardsLeft} cards to turn, ${steps} wanted`);
        for (let step = 0; step < steps; ++step) {
            await tapObject(page, 'TurnButton', { touch: step % 2 === 0 });
            await waitForText(page, 'CardsLeft', cardsLeftText(--cardsLeft));
        }
        await waitForText(page, 'TurnTally', `Turns in all: ${state + steps}`);
        return state + steps;
    },
    // Back to the lobby: a scene load, which is a save point.
    async leave(page) {
        await page.pressKey('Escape', 'Escape', 27);
        await waitForTappable(page, 'PlayButton');
    },
};

async function expectProgress(page, wanted, when) {
    const seen = await Progress.open(page);
    check(JSON.stringify(seen) === JSON.stringify(wanted),
        `${when} ${Progress.what} shows ${JSON.stringify(seen)}, not the ${JSON.stringify(wanted)} saved`);
}

async function savesCopied(page, syncsBefore, what) {
    await page.waitFor(`Module.turnupSaves.syncs > ${syncsBefore} && !Module.turnupSaves.syncing`,
        `the saves to be copied to IndexedDB ${what}`, 10000);
}

// Progress survives every way of leaving the page: a reload with nothing saved since the
// table opened (the page flushes as it is left and keeps a copy that writes at once); a
// hidden tab (focus lost, flushed, copied to IndexedDB while hidden); a tab that dies with
// no chance to save (what the last save point copied to IndexedDB is there, and is not
// replaced by the older copy kept at the reload); and quitting from the lobby, whose page
// offers to play again.
async function playAndSave(browser, page, url, pages) {
    let state = await Progress.open(page, { touch: true });
    check(JSON.stringify(state) === JSON.stringify(Progress.fresh),
        `a fresh browser profile shows ${JSON.stringify(state)} as ${Progress.what}, not ${JSON.stringify(Progress.fresh)}`);
    const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    check(audio === 'running', `audio is '${audio}' after the first tap, not running`);

    // Written, not flushed: only leaving the page can save it.
    state = await Progress.advance(page, state, 2);
    await page.reload();
    await loadGame(page);
    await expectProgress(page, state, 'after a reload');

    state = await Progress.advance(page, state, 1);
    await page.waitFor('!Module.turnupSaves.syncing', 'earlier copies of the saves to finish', 10000);
    let syncs = await page.evaluate('Module.turnupSaves.syncs');
    // Another tab in front hides the page: the game loses focus and saves at once, though
    // the browser draws no more frames for it.
    const { targetId } = await browser.connection.send('Target.createTarget', { url: 'about:blank' });
    await browser.connection.send('Target.activateTarget', { targetId });
    await page.waitFor('document.visibilityState === "hidden"', 'the page to be hidden', 5000);
    await savesCopied(page, syncs, 'while the page is hidden');
    await browser.connection.send('Target.closeTarget', { targetId });
    await page.send('Page.bringToFront');
    await page.waitFor('document.visibilityState === "visible"', 'the page to be shown again', 5000);

    state = await Progress.advance(page, state, 1);
    syncs = await page.evaluate('Module.turnupSaves.syncs');
    await Progress.leave(page);
    await savesCopied(page, syncs, 'after the scene load');
    const errors = consoleErrors(page);
    await page.crash();
    const next = await Page.open(browser);
    pages.push(next);
    await loadGame(next, url);
    check(!(await next.evaluate('Module.turnupSaves.restored')),
        'the copy kept at the reload replaced the newer saves on IndexedDB');
    await expectProgress(next, state, 'after the tab died');

    // Escape is the back key: the table goes back to the lobby, and back from the lobby
    // quits the game; a page cannot close, so it offers to play again, which starts afresh
    // with the progress kept.
    await Progress.leave(next);
    await next.pressKey('Escape', 'Escape', 27);
    const button = await next.waitFor(`(function () { var b = document.getElementById('message-button');
        var r = b.getBoundingClientRect();
        return !document.getElementById('message').classList.contains('hidden') && !b.classList.contains('hidden')
            && r.width > 0 ? { x: r.left + r.width / 2, y: r.top + r.height / 2, text: b.textContent } : null; })()`,
        'the page to offer to play again', 10000);
    check(button.text === 'Play again', `the quit page's button reads ${JSON.stringify(button.text)}`);
    const reloaded = next.nextLoad();
    await next.tap(button.x, button.y, { touch: true });
    await reloaded;
    await loadGame(next);
    await expectProgress(next, state, 'after playing again');
    return errors.concat(consoleErrors(next));
}

// Browsers that lack what the game needs, and what the page must say instead of starting:
// a browser of its own with WebGL switched off; WebAssembly taken away before the page's
// scripts run (Chromium has no switch for it).
const MissingFeatures = [
    { name: 'WebAssembly', script: 'delete window.WebAssembly;' },
    { name: 'WebGL', flags: ['--disable-webgl', '--disable-3d-apis'] },
];

async function checkMissingFeatures(options, mainBrowser, url) {
    for (const feature of MissingFeatures) {
        const browser = feature.flags ? await launchBrowser({ executable: options.chromium, extraFlags: feature.flags }) : mainBrowser;
        try {
            const page = await Page.open(browser);
            if (feature.script)
                await page.send('Page.addScriptToEvaluateOnNewDocument', { source: feature.script });
            await page.navigate(url);
            const shown = await page.evaluate(`({ message: !document.getElementById('message').classList.contains('hidden'),
                text: document.getElementById('message').textContent, started: typeof Module !== 'undefined' })`);
            check(shown.message && shown.text.includes(feature.name),
                `without ${feature.name} the page does not say so: ${JSON.stringify(shown)}`);
            check(!shown.started, `without ${feature.name} the game's script was started anyway`);
        } finally {
            if (browser !== mainBrowser)
                await browser.close();
        }
    }
}

function consoleErrors(page) {
    return page.console.filter((entry) => entry.level === 'error');
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    check(fs.existsSync(path.join(options.page, PageName)),
        `${path.join(options.page, PageName)} is missing: build the browser target first (tools/web/build.sh)`);
    const server = await servePage(options.page);
    const url = `${server.origin}/${PageName}`;
    let browser = null;
    let page = null;
    // Every tab the test opened, for the console lines of a failure.
    const pages = [];
    try {
        try {
            browser = await launchBrowser({ executable: options.chromium });
        } catch (error) {
            if (error instanceof BrowserUnavailable) {
                console.log(`SKIPPED: Chromium cannot start here: ${error.message}`);
                return SkipStatus;
            }
            throw error;
        }
        console.log(`${browser.version}, page ${url}`);
        page = await Page.open(browser);
        pages.push(page);

        const fetched = await recordFetches(page, server.origin);
        const first = await loadGame(page, url);
        console.log(`first frame ${first.firstFrameMs.toFixed(0)} ms after the page started loading`);
        checkFirstVisit(options.page, fetched);
        const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
        check(audio === 'suspended' || audio === 'running', `the game opened no audio (state '${audio}')`);
        await checkFirstScene(page, options.screenshot);
        const errors = await playAndSave(browser, page, url, pages);
        check(errors.length === 0, `the console shows errors:\n    ${errors.map((entry) => entry.text).join('\n    ')}`);
        await checkMissingFeatures(options, browser, url);
        console.log('passed');
        return 0;
    } catch (error) {
        console.log(`FAILED: ${error.message}`);
        for (const [index, tab] of pages.entries()) {
            if (tab.console.length)
                console.log(`console of tab ${index + 1}:\n    ${tab.console.map((entry) => `${entry.level}: ${entry.text}`).join('\n    ')}`);
        }
        return 1;
    } finally {
        if (browser)
            await browser.close();
        await server.close();
    }
}

main().then((status) => process.exit(status), (error) => {
    console.log(`FAILED: ${error.message || error}`);
    process.exit(1);
});
