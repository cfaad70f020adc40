#pragma once

namespace Engine {

class World;

#ifdef __EMSCRIPTEN__

// Runs the world in the browser, the counterpart of RunRealTime: one frame per animation
// frame of the page (the browser paces them to the display and stops them in a hidden
// tab), and one frame never advances time by more than a quarter second. A tab being
// hidden, and a page being left or frozen (app/web/page.js calls turnup_web_page_leaving),
// is the game losing focus: that frame runs at once, so saves are flushed while the page
// can still write them; showing the tab again regains focus. When the game asks to quit,
// the frames stop and the page offers to play again.
//
// Never returns: main's stack is left as it is, so the objects main made stay alive for
// the frames the browser calls later.
//
// The page can ask about the running game through Module.turnup (see app/web/page.js):
// frames drawn, when the first one was shown, and describe(name), an object's centre on
// the canvas, whether a tap there reaches it, and its text, which the browser test uses to
// tap and read the scene.
[[noreturn]] void RunInBrowser(World& world);

#endif

}
