// How the process's heap gives memory back to the system; glibc only, a no-op elsewhere.
#pragma once

namespace glimmet::engine {

class Heap {
public:
    // Once at start-up, before the first large block.
    static void keepLargeBlocksMapped();
    // Hands the free pages inside the heaps back. It walks every free block, so it belongs at a
    // point where a frame may take a little longer, never in a running game's frames.
    static void returnFreedPages();
};

} // namespace glimmet::engine
