/*
 * Issues image ids from 1 upward through an atomic counter, so threads can share it and the
 * default id 0 is not handed out first.
 */
#include "engine/render/TriangleMesh.h"

#include <atomic>

namespace Engine {

int PixelImage::NewId()
{
    static std::atomic<int> next { 1 };
    return next++;
}

}
