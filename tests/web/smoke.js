// The browser build's smoke test: serves the built page on 127.0.0.1 and plays it in
// headless Chromium as a player would.
//
//   node tests/web/smoke.js --page <build>/page [--chromium /usr/bin/chromium] [--screenshot first.png]
//
// Checks that the page loads and shows its first frame; that the first scene is drawn (a
// pixel of the table's felt has the felt's colour, so neither an error page nor a black
// canvas passes); that taps reach the game (by touch and by mouse: the lobby's play
// button opens the table, the table's button turns a card); that audio starts with the
// first tap; that hiding the tab saves what nothing else saved (the turns, copied to
// IndexedDB) and a reload shows it; that Escape is the back key (the table returns to the
// lobby, and the lobby quits, which stops the page with a message); that the page says so
// plainly when WebAssembly or WebGL is missing; and that the console shows no error.
//
// Exit status: 0 passed, 1 failed, 77 skipped because Chromium could not be started at all.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { BrowserUnavailable, Page, launchBrowser, readPng, serveFolder } = require('./browser');

const SkipStatus = 77;
const PageName = 'turnup.html';
// The first catalogue level: higher or lower on five stacks of one card each (Card00 to
// Card40), every prediction right; the second: red or black on five cards in three stacks,
// taken in this order. What a new player starts with, and what the two levels pay.
const FirstLevelStacks = 5;
const SecondLevelCards = ['Card00', 'Card01', 'Card10', 'Card20', 'Card21'];
const StartCoins = 100;
const FirstLevelCoins = 5 * 10;
const SecondLevelCoins = 5 * 15;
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

function reportSizes(folder) {
    for (const name of ['turnup.wasm', 'turnup.data', 'turnup.js']) {
        const bytes = fs.readFileSync(path.join(folder, name));
        console.log(`  ${name}: ${kilobytes(bytes.length)} raw, ${kilobytes(zlib.gzipSync(bytes, { level: 9 }).length)} gzipped`);
    }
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

function numberIn(text, what) {
    const match = /(\d+)/.exec(text || '');
    check(match, `${what} shows no number: ${JSON.stringify(text)}`);
    return Number(match[1]);
}

async function loadGame(page, url) {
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

// From the first scene to the level: the loader opens the lobby, whose play button opens
// the level scene. The first tap is a finger's. The prediction buttons play once the deal
// has ended; the level's title tells which level it is.
async function openLevel(page) {
    await tapObject(page, 'PlayButton', { touch: true });
    return waitForDeal(page);
}

// The deal flies the cards from one point to their places; the active card lands last and
// flips, well within two seconds of the cards parting.
async function waitForDeal(page) {
    await page.waitFor(`(function () { var c = Module.turnup.describe('Card00'), a = Module.turnup.describe('ActiveCard');
        return c && a && Math.abs(c.x - a.x) + Math.abs(c.y - a.y) > 200; })()`, 'the deal', 10000);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    return (await waitForActive(page, 'LevelName')).text;
}

// The next level after the win window's continue: the window goes, the scene loads anew.
async function openLevelAgain(page) {
    await page.waitFor(`(function () { var w = Module.turnup.describe('ContinueButton'); return !w || !w.active; })()`,
        'the win window to go', 20000);
    return waitForDeal(page);
}

// Whether the card lies on the pile of the active card (each lands a little apart).
async function waitForCardOnPile(page, card) {
    const expression = `(function () { var c = Module.turnup.describe(${JSON.stringify(card)}),
        a = Module.turnup.describe('ActiveCard');
        return c && a && Math.abs(c.x - a.x) < 40 && Math.abs(c.y - a.y) < 40; })()`;
    await page.waitFor(expression, `'${card}' to land on the active card`, 10000);
    // Near is not yet down: a few more frames and the table is ready for the next card.
    const frames = await page.evaluate('Module.turnup.frames');
    await page.waitFor(`Module.turnup.frames > ${frames} + 20`, 'the card to settle', 5000);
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

async function playAndSave(page, browser, url) {
    const firstTitle = await openLevel(page);
    check(firstTitle === 'Level 1', `a fresh browser profile starts on '${firstTitle}', not 'Level 1'`);
    const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    check(audio === 'running', `audio is '${audio}' after the first tap, not running`);

    // A tap on a prediction turns the card to choose, which then flies onto the active card.
    await tapObject(page, 'Big', { touch: true });
    await waitForCardOnPile(page, 'Card00');
    // Every prediction of the first level comes true: its other cards, one stack after the
    // other, then the win window counts the coins.
    for (let stack = 1; stack < FirstLevelStacks; ++stack) {
        await tapObject(page, 'Big');
        await waitForCardOnPile(page, `Card${stack}0`);
    }
    await tapObject(page, 'ContinueButton');
    const nextTitle = await openLevelAgain(page);

    // The progress is written but not yet flushed. Another tab in front hides the page: the
    // game loses focus and saves at once, though the browser draws no more frames for it.
    await page.waitFor('!Module.turnupSaves.syncing', 'earlier copies of the saves to finish', 10000);
    const syncs = await page.evaluate('Module.turnupSaves.syncs');
    const { targetId } = await browser.connection.send('Target.createTarget', { url: 'about:blank' });
    await browser.connection.send('Target.activateTarget', { targetId });
    await page.waitFor('document.visibilityState === "hidden"', 'the page to be hidden', 5000);
    await page.waitFor(`Module.turnupSaves.syncs > ${syncs} && !Module.turnupSaves.syncing`,
        'the saves to be copied to IndexedDB while the page is hidden', 10000);
    // The player comes back to the game's tab.
    await browser.connection.send('Target.closeTarget', { targetId });
    await page.send('Page.bringToFront');
    await page.waitFor('document.visibilityState === "visible"', 'the page to be shown again', 5000);

    await loadGame(page, url);
    const titleAfter = await openLevel(page);
    check(nextTitle === 'Level 2' && titleAfter === nextTitle,
        `after the win and a reload the game opens '${titleAfter}' (before the reload '${nextTitle}'), not 'Level 2'`);

    // Escape is the back key: it does nothing while a level is played.
    await page.pressKey('Escape', 'Escape', 27);
    const frames = await page.evaluate('Module.turnup.frames');
    await page.waitFor(`Module.turnup.frames > ${frames} + 30`, 'half a second of frames', 10000);
    check(!(await describe(page, 'PlayButton')) && (await describe(page, 'LevelName')).active,
        'the back key left the level');

    // The coins of the first level were kept: the second one's win counts up from them.
    for (const card of SecondLevelCards) {
        await tapObject(page, 'Red');
        await waitForCardOnPile(page, card);
    }
    await waitForText(page, 'Balance', String(StartCoins + FirstLevelCoins + SecondLevelCoins), 20000);

    // From the lobby the back key quits the game; a page cannot close, so it stops and says so.
    await loadGame(page, url);
    await waitForTappable(page, 'PlayButton');
    await page.pressKey('Escape', 'Escape', 27);
    await page.waitFor(`!document.getElementById('message').classList.contains('hidden') &&
        document.getElementById('message').textContent.includes('ended')`, 'the page to say the game has ended', 10000);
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
    const server = await serveFolder(options.page);
    const url = `${server.origin}/${PageName}`;
    let browser = null;
    let page = null;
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

        const first = await loadGame(page, url);
        console.log(`first frame ${first.firstFrameMs.toFixed(0)} ms after the page started loading`);
        const audio = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
        check(audio === 'suspended' || audio === 'running', `the game opened no audio (state '${audio}')`);
        await checkFirstScene(page, options.screenshot);
        await playAndSave(page, browser, url);
        const errors = consoleErrors(page);
        check(errors.length === 0, `the console shows errors:\n    ${errors.map((entry) => entry.text).join('\n    ')}`);
        await checkMissingFeatures(options, browser, url);
        console.log('passed; sizes:');
        reportSizes(options.page);
        return 0;
    } catch (error) {
        console.log(`FAILED: ${error.message}`);
        if (page && page.console.length)
            console.log(`console:\n    ${page.console.map((entry) => `${entry.level}: ${entry.text}`).join('\n    ')}`);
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
