#pragma once

namespace Engine {

class World;

// Runs a world at the pace of the real clock until it is asked to quit (or, for smoke
// runs, until `maxFrames` frames ran; 0 means no limit). Frames are paced to at most
// `framesPerSecond` when the backend does not wait for the display, and one frame never
// advances time by more than a quarter second, so a stall does not jump the game ahead.
void RunRealTime(World& world, int maxFrames = 0, int framesPerSecond = 60);

}
