// AppHost: SDL start-up, the window or the headless surface, and the mapping of SDL events.
#include "engine/app/AppHost.hpp"

#include "engine/platform/Heap.hpp"

namespace glimmet::engine {

// Starts SDL, makes a renderer for a window or for a surface in memory, and turns SDL events into
// calls on the handlers it is given. close undoes what open made, in reverse order, and serves
// both the destructor and an open that fails halfway, since it tests each handle and then clears
// it. pollEvents empties the event queue at each call. m_active and m_mouseDown last from one call
// to the next, so repeated focus changes and unmatched mouse releases are not passed on.
AppHost::~AppHost()
{
    close();
}

bool AppHost::open(const Options& options, std::string& error)
{
    m_options = options;
    Heap::keepLargeBlocksMapped();
    // Touches arrive as finger events; mouse events that SDL would make from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Off in the other direction too, or a mouse press would also arrive as a finger event.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without this Android's back button would leave the activity; with it the press arrives as
    // SDLK_AC_BACK, which keyFor turns into "back".
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The layouts are made for landscape; a portrait window is letterboxed by the application.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    // Set only once SDL_Init has succeeded, so that close calls SDL_Quit only after a real start.
    m_sdlStarted = true;
    if (options.headless) {
        // The software renderer draws straight into this memory, so no window or display output is
        // needed.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (m_surface)
            m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    } else {
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (m_window) {
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            // The fallback does not ask for vsync, so present may then return without waiting for
            // the display.
            if (!m_renderer)
                m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // A surface or window that could not be made ends here as well, because no renderer is created
    // without it.
    if (!m_renderer) {
        // The message is copied before close, whose own SDL calls could replace it.
        error = std::string("no renderer could be made: ") + SDL_GetError();
        close();
        return false;
    }
    // SDL does not blend lines and filled rectangles by default, so their alpha would have no
    // effect. Textures have a blend mode of their own.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

void AppHost::close()
{
    // The renderer goes first because it draws into the surface or window released after it.
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_renderer = nullptr;
    m_surface = nullptr;
    m_window = nullptr;
    if (m_sdlStarted)
        SDL_Quit();
    m_sdlStarted = false;
}

AppHost::Key AppHost::keyFor(const SDL_Keysym& keysym)
{
    const SDL_Keycode code = keysym.sym;
    // Escape stands in for the back button on a keyboard, and handlers see no difference between
    // the two.
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK)
        return {"back", BACK_KEY_CODE};
    if (code == SDLK_BACKSPACE)
        return {"backspace", 8};
    if (code == SDLK_SPACE)
        return {"space", 32};
    // SDL's letter codes are lower-case and run in sequence, while the code returned is the
    // upper-case ASCII one: SDLK_c has offset 2 and gives "c" and 67.
    if (code >= SDLK_a && code <= SDLK_z)
        return {std::string(1, static_cast<char>('a' + (code - SDLK_a))), 65 + (code - SDLK_a)};
    // Other keys have no name and keep SDL's own key code, so a handler can tell them apart only
    // by number.
    return {"", static_cast<int>(code)};
}

void AppHost::pollEvents(const Handlers& handlers)
{
    SDL_Event event;
    auto touch = [&](int id, TouchPhase phase, float x, float y) {
        if (handlers.touch)
            handlers.touch(id, phase, x, y);
    };
    auto setActive = [&](bool active) {
        // Losing focus and then being minimised sends two events but calls deactivate once.
        if (active == m_active)
            return;
        m_active = active;
        if (active && handlers.activate)
            handlers.activate();
        if (!active && handlers.deactivate)
            handlers.deactivate();
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            if (handlers.quit)
                handlers.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // Both come on the way out; a second save point costs one coalesced write at most.
            m_active = false;
            // The flag is set directly and not through setActive, so this event calls background
            // but not deactivate. The return to the foreground still sees a change and calls
            // activate.
            if (handlers.background)
                handlers.background();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                setActive(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                setActive(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_mouseDown = true;
                touch(0, TouchPhase::Began, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is dropped, so the mouse sends no Ended
            // without a Began before it.
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                m_mouseDown = false;
                touch(0, TouchPhase::Ended, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // The mouse uses id 0 throughout, and its moves count as Hover until the left button
            // is down.
            touch(0, m_mouseDown ? TouchPhase::Moved : TouchPhase::Hover, static_cast<float>(event.motion.x),
                  static_cast<float>(event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are large and per device; fold them into small ids that do not meet the mouse's 0.
            const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0xFFFF);
            const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                                    : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // size passed to open: 0.5 across a width of 800 becomes 400.
            touch(id, phase, event.tfinger.x * static_cast<float>(m_options.width),
                  event.tfinger.y * static_cast<float>(m_options.height));
            break;
        }
        case SDL_KEYDOWN:
            // Automatic repeats are left out, so a key held down gives one call.
            if (handlers.key && !event.key.repeat)
                handlers.key(keyFor(event.key.keysym));
            break;
        default:
            break;
        }
    }
}

void AppHost::present()
{
    // Also headless: SDL queues draw commands until a present, and the surface must hold the frame.
    SDL_RenderPresent(m_renderer);
}

} // namespace glimmet::engine
