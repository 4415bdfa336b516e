// Loads textures, atlases, XML, bitmap fonts and sounds from files and folders, a few per frame.
#pragma once

#include "engine/log/Log.hpp"
#include "engine/text/BitmapFont.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmet::engine {

class SoundClip;
class Texture;

// Destroy the store (and whatever holds its textures) before the SDL_Renderer it loaded with.
class AssetStore {
public:
    using LogFn = std::function<void(LogLevel, const std::string&)>;
    using ProgressFn = std::function<void(double)>;
    using CompleteFn = std::function<void()>;

    // The renderer creates textures; without one, pictures are reported and skipped.
    explicit AssetStore(SDL_Renderer* renderer = nullptr);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    void setRenderer(SDL_Renderer* renderer) { m_renderer = renderer; }
    // Every file that fails to load is reported here (to the log when none is set) and skipped;
    // loading goes on.
    void setLog(LogFn log) { m_log = std::move(log); }
    // How many files one loadStep reads; at least one.
    void setFilesPerStep(int count) { m_filesPerStep = count < 1 ? 1 : count; }

    // How the sounds of a path are kept: decoded whole (effects, which must start at once), or
    // opened to be streamed as they play (music, too long to hold decoded).
    enum class Sounds { Decoded, Streamed };

    // A file, or a folder: every file in it and below it, in name order. Hidden files are left out.
    void enqueue(const std::string& path, Sounds sounds = Sounds::Decoded);
    int numQueued() const { return static_cast<int>(m_queue.size()); }

    // Starts reading and decoding what is queued on a worker, so that loading it later only hands
    // the results over: pictures, XML and fonts are decoded there; textures, sounds and music are
    // made on the main thread as they are handed over. Until the worker is done, loadStep hands
    // over nothing; `done` runs on the main thread once its results are in.
    void decodeAhead(CompleteFn done = {});
    // The XML of that name as the worker decoded it, before loading hands it over; null when there is none.
    std::shared_ptr<const pugi::xml_document> decodedXml(const std::string& name) const;
    // Paced (the default), each loadStep hands over one group of filesPerStep files, so that the
    // frames of a run never depend on how fast the machine is. Unpaced, as a window wants it, a step
    // goes on with the next group while the files are decoded ahead: the progress reports are the
    // same, in fewer frames.
    void setPaced(bool paced) { m_paced = paced; }

    // Starts loading what is queued; the frame loop then calls loadStep (or update) once a frame.
    // Progress goes from 0 to 1; completion follows the report of 1. Atlases and font pages
    // are put together in the last step, when all pictures are in.
    void loadQueue(ProgressFn onProgress, CompleteFn onComplete = {});
    // True once loading has finished (or when nothing is loading).
    bool loadStep();
    void update() { loadStep(); }
    bool isLoading() const { return m_loading; }
    double progress() const;

    // Null when there is nothing of that name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Changes whenever a texture is stored, and no two stores ever share one: a texture found by
    // name here is still the one of that name while the version stays.
    std::uint64_t textureVersion() const { return m_textureVersion; }
    // Every texture whose name starts with `prefix`, sorted by name (the frames of a movie clip).
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix) const;
    std::vector<std::string> getTextureNames(const std::string& prefix = {}) const;
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) const;
    // The same, handed over and forgotten: for a document read once into other forms, which the
    // store would otherwise keep beside them for the whole run.
    std::shared_ptr<pugi::xml_document> takeXml(const std::string& name);
    std::shared_ptr<BitmapFont> getFont(const std::string& name) const;
    std::shared_ptr<SoundClip> getSound(const std::string& name) const;
    // In the order they loaded.
    const std::vector<std::string>& soundNames() const { return m_soundNames; }

    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml);
    // Also makes the font known to text fields under that name.
    void addFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    void addSound(const std::string& name, std::shared_ptr<SoundClip> sound);

private:
    struct PendingAtlas {
        std::filesystem::path file;
        std::shared_ptr<pugi::xml_document> xml;
    };
    struct Queued {
        std::filesystem::path file;
        Sounds sounds = Sounds::Decoded;
    };
    struct PendingFont {
        std::filesystem::path file;
        std::shared_ptr<BitmapFont> font;
    };

    // What can be made of a file without the renderer or the mixer; safe on any thread. A file
    // that could not be read carries the message for the log instead.
    struct Decoded {
        std::shared_ptr<pugi::xml_document> xml;
        std::shared_ptr<SDL_Surface> picture;
        std::optional<BitmapFont::ParseResult> font;
        LogLevel level = LogLevel::Info;
        std::string problem;
    };
    static Decoded decode(const std::filesystem::path& file);
    static std::shared_ptr<SDL_Surface> readSurface(const std::filesystem::path& file, std::string& problem);

    void log(LogLevel level, const std::string& message) const;
    void loadFile(const Queued& entry);
    void loadXml(const std::filesystem::path& file, std::shared_ptr<pugi::xml_document> document);
    void loadPicture(const std::filesystem::path& file, SDL_Surface* surface);
    void queueFont(const std::filesystem::path& file, BitmapFont::ParseResult parsed);
    void loadSound(const std::filesystem::path& file, Sounds sounds);
    void finishAtlases();
    void finishFonts();
    // A picture named by an atlas or font: the file beside `owner` (loaded once), else the one
    // loaded under its base name; names that would leave that folder find only the latter.
    std::shared_ptr<Texture> pictureFor(const std::filesystem::path& owner, const std::string& name);
    std::shared_ptr<Texture> readTexture(const std::filesystem::path& file);
    std::shared_ptr<Texture> makeTexture(const std::filesystem::path& file, SDL_Surface* surface);
    // `source` is the file it came from, for the log when a later one takes its name.
    void storeTexture(const std::string& name, std::shared_ptr<Texture> texture, const std::string& source);

    SDL_Renderer* m_renderer;
    LogFn m_log;
    int m_filesPerStep = 3;
    bool m_paced = true;
    bool m_decoding = false;
    std::map<std::filesystem::path, Decoded> m_decoded;
    // Held by the store alone: the worker's results find a store that has gone by it.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    std::deque<Queued> m_queue;
    int m_total = 0;
    int m_done = 0;
    bool m_loading = false;
    bool m_finished = false;
    ProgressFn m_onProgress;
    CompleteFn m_onComplete;
    std::vector<PendingAtlas> m_pendingAtlases;
    std::vector<PendingFont> m_pendingFonts;

    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    std::uint64_t m_textureVersion;
    std::map<std::string, std::string> m_textureSources;
    // Pictures by the file they came from, so names in a file resolve in its own folder.
    std::map<std::filesystem::path, std::shared_ptr<Texture>> m_pictureFiles;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> m_xml;
    std::map<std::string, std::shared_ptr<BitmapFont>> m_fonts;
    std::vector<std::shared_ptr<BitmapFont>> m_faceSizes;
    std::map<std::string, std::shared_ptr<SoundClip>> m_sounds;
    std::vector<std::string> m_soundNames;
};

} // namespace glimmet::engine
