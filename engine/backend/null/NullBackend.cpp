/*
 * Moves queued input to the caller in push order, exactly once.
 */
#include "engine/backend/null/NullBackend.h"

namespace Engine {

void NullBackend::PollInput(std::vector<InputEvent>& events)
{
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

}
