// The process's window (or headless surface), renderer and SDL event pump.
#pragma once

#include "engine/display/Touch.hpp"

#include <SDL.h>

#include <functional>
#include <string>

namespace glimmet::engine {

class AppHost {
public:
    struct Options {
        int width = 1280;
        int height = 800;
        bool headless = false;
        std::string title = "Glimmet";
    };

    // A hardware key: `name` is a lower-case letter, "backspace", "space", "back" or "" for others;
    // `keyCode` follows the mobile runtime's numbering (letters 65-90, backspace 8, space 32, back 16777238).
    struct Key {
        std::string name;
        int keyCode = 0;
    };

    static constexpr int BACK_KEY_CODE = 16777238;

    struct Handlers {
        std::function<void(int id, TouchPhase phase, float x, float y)> touch;
        std::function<void(const Key&)> key;
        std::function<void()> activate;
        std::function<void()> deactivate;
        // The system's background notice, in place of deactivate: the handler deactivates too.
        std::function<void()> background;
        std::function<void()> quit;
    };

    AppHost() = default;
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // False with a reason when SDL, the window or the renderer cannot be had.
    bool open(const Options& options, std::string& error);
    void close();

    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }
    // Headless only: the surface the software renderer draws into.
    SDL_Surface* surface() const { return m_surface; }
    int width() const { return m_options.width; }
    int height() const { return m_options.height; }
    bool headless() const { return m_options.headless; }

    // Turns the pending SDL events into touches, keys and application notices.
    void pollEvents(const Handlers& handlers);
    void present();

    // The key that a keyboard event stands for, with the desktop's Escape as the device back key.
    static Key keyFor(const SDL_Keysym& keysym);

private:
    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    bool m_sdlStarted = false;
    bool m_mouseDown = false;
    bool m_active = true;
};

} // namespace glimmet::engine
