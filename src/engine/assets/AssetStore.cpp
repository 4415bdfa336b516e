// Loads textures, atlases, XML, bitmap fonts and sounds from files and folders, a few per frame.
#include "engine/assets/AssetStore.hpp"

#include "engine/assets/TextureAtlas.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "engine/audio/SoundClip.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/FontRegistry.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>

namespace glimmet::engine {

namespace fs = std::filesystem;

namespace {

// Queued paths become textures, XML documents, fonts and sounds that are looked up by name.
// enqueue turns each path into single files, loadQueue starts the count, and repeated calls of
// loadStep take files off the queue and hand them to loadFile, which sorts them by extension.
// decodeAhead can do the reading beforehand on a worker; its results wait by path until loadFile
// collects them. Atlases and fonts name pictures that may come later in the queue, so they are
// held back until it is empty and joined to their pictures then.
std::string lowerExtension(const fs::path& file)
{
    std::string extension = file.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// One count for every store, so that a store made where another was freed starts at a version of its own.
std::uint64_t nextTextureVersion()
{
    // The count is atomic, so stores on different threads still draw different numbers. The first
    // number drawn is 1.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// How to fix a damaged or missing file that the game ships with.
const std::string REPLACE_IT = "; reinstall the game (or rebuild its assets) to replace it";

// Two spellings of one file (through "." or a link) are one picture.
fs::path pictureKey(const fs::path& file)
{
    // weakly_canonical accepts a path whose last parts do not exist. If it fails, only the
    // spelling is tidied ("art/./a.png" becomes "art/a.png") and links stay unresolved.
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(file, error);
    return error ? file.lexically_normal() : canonical;
}

// Mix_LoadWAV converts an effect to the device's format in a buffer sized for the widest of its
// steps (a mono file goes through floats on its way to stereo: four times the file) and keeps the
// whole buffer; the chunk gives back what lies past its converted samples.
Mix_Chunk* fitted(Mix_Chunk* chunk)
{
    // A null chunk passes through for loadSound to report. When the realloc fails the old buffer
    // is still valid, so the chunk simply keeps it.
    if (chunk && chunk->allocated && chunk->alen > 0)
        if (void* shrunk = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(shrunk);
    return chunk;
}

bool isHidden(const fs::path& file)
{
    const std::string name = file.filename().string();
    return !name.empty() && name.front() == '.';
}

} // namespace

AssetStore::AssetStore(SDL_Renderer* renderer) : m_renderer(renderer), m_textureVersion(nextTextureVersion()) {}

AssetStore::~AssetStore()
{
    // A font can stand in the map twice, under its file's name and its face's name, and is taken
    // out of the registry under both while the map still keeps it alive.
    for (const auto& [name, font] : m_fonts)
        FontRegistry::unregisterFont(name, font.get());
}

void AssetStore::log(LogLevel level, const std::string& message) const
{
    if (m_log)
        m_log(level, message);
    else
        Log::write(level, message);
}

// A path given directly is taken even when its own name is hidden; only what the walk finds inside
// a folder is filtered.
void AssetStore::enqueue(const std::string& path, Sounds sounds)
{
    std::error_code error;
    const fs::path root(path);
    std::vector<fs::path> files;
    if (fs::is_directory(root, error)) {
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
        // A failed increment ends the walk, but the files found until then are still queued.
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (isHidden(it->path())) {
                // This keeps the walk out of a hidden folder; skipping the entry alone would still
                // descend into it.
                it.disable_recursion_pending();
                continue;
            }
            // An error set here is overwritten by the increment before the loop tests it, so one
            // unreadable entry does not stop the walk.
            if (it->is_regular_file(error))
                files.push_back(it->path());
        }
        if (error)
            log(LogLevel::Error, "Cannot read all of the folder " + path + ": " + error.message());
        // Folders are listed in no fixed order. Sorting settles which file wins a shared name: of
        // a/x.png and b/x.png, the second is stored last and keeps the name "x".
        std::sort(files.begin(), files.end());
    } else if (fs::is_regular_file(root, error)) {
        files.push_back(root);
    } else {
        log(LogLevel::Error, "Asset path not found: " + path + " (check the install folder and the path's spelling)");
        return;
    }
    for (auto& file : files)
        m_queue.push_back({std::move(file), sounds});
    // Files added during a load raise the total, so progress can fall: 3 of 6 done is 0.5, and 4
    // more files make it 3 of 10, or 0.3. Before a load, loadQueue takes the total from the queue
    // itself.
    if (m_loading)
        m_total += static_cast<int>(files.size());
}

// Nothing is read here. With an empty queue the load is still valid: the next loadStep reports 1
// and completes.
void AssetStore::loadQueue(ProgressFn onProgress, CompleteFn onComplete)
{
    m_onProgress = std::move(onProgress);
    m_onComplete = std::move(onComplete);
    m_total = static_cast<int>(m_queue.size());
    m_done = 0;
    m_loading = true;
    m_finished = false;
}

double AssetStore::progress() const
{
    // Between loads the value stays at 1 after a finished one, even if new files have been queued
    // since; it drops to 0 when loadQueue starts again.
    if (!m_loading)
        return m_finished ? 1.0 : 0.0;
    return m_total > 0 ? static_cast<double>(m_done) / m_total : 0.0;
}

// The queue itself is left as it is: loadStep still walks it in order and finds the results by
// path. Sound files go along too, but decode returns them empty.
void AssetStore::decodeAhead(CompleteFn done)
{
    std::vector<fs::path> files;
    for (const Queued& entry : m_queue)
        if (!m_decoded.count(entry.file))
            files.push_back(entry.file);
    auto results = std::make_shared<std::vector<Decoded>>();
    // Set before the task starts, so that a loadStep in between waits instead of decoding the same
    // files itself.
    m_decoding = true;
    TaskQueue::main().run(
        [files, results] {
            results->reserve(files.size());
            for (const fs::path& file : files)
                results->push_back(decode(file));
        },
        [this, alive = std::weak_ptr<const bool>(m_alive), files, results, done = std::move(done)] {
            // This test must come before any use of a member, since the store may have been
            // destroyed while the worker ran. The captured weak pointer does not keep it alive.
            if (alive.expired())
                return;
            // Results match the files by position, so both lists must keep their order.
            for (std::size_t i = 0; i < files.size() && i < results->size(); ++i)
                m_decoded[files[i]] = std::move((*results)[i]);
            // Cleared before the callback, so that a load started and stepped from there can go on
            // at once.
            m_decoding = false;
            if (done)
                done();
        });
}

std::shared_ptr<const pugi::xml_document> AssetStore::decodedXml(const std::string& name) const
{
    // Where two files share a base name, the first in path order is returned, whereas getXml gives
    // the one loaded last. A document is no longer found here once loadFile has taken it.
    for (const auto& [file, decoded] : m_decoded)
        if (decoded.xml && file.stem().string() == name)
            return decoded.xml;
    return nullptr;
}

// With 7 decoded files and groups of 3, an unpaced call reports 3/7, 6/7 and then 1. Paced, the
// same reports take three calls. Files that were not decoded ahead end an unpaced step after its
// current group.
bool AssetStore::loadStep()
{
    if (!m_loading)
        return true;
    // The worker's results arrive whole; a file decoded twice would cost what the worker saved.
    if (m_decoding)
        return false;
    do {
        for (int i = 0; i < m_filesPerStep && !m_queue.empty(); ++i) {
            // The entry is copied because pop_front destroys the one in the queue.
            const Queued entry = m_queue.front();
            m_queue.pop_front();
            loadFile(entry);
            // Counted whether or not the file could be loaded, so failures do not hold progress
            // back.
            ++m_done;
        }
        // Leaves before the report: the last group is announced only by the final 1, after atlases
        // and fonts are finished.
        if (m_queue.empty())
            break;
        if (m_onProgress)
            m_onProgress(progress());
    } while (!m_paced && m_loading && m_decoded.count(m_queue.front().file));
    // A progress callback may have called loadStep itself and finished the load. Then m_loading is
    // false, and this returns true without finishing a second time.
    if (!m_queue.empty() || !m_loading)
        return !m_loading;
    // Atlases go first because their regions are stored as textures, and a font page with no file
    // of its own may be found among those by name.
    finishAtlases();
    finishFonts();
    // The state is settled before the callbacks run; set afterwards, it would cancel a load they
    // had just started.
    m_loading = false;
    m_finished = true;
    // The callbacks may queue and start another load; they run on copies for that reason.
    const ProgressFn onProgress = m_onProgress;
    const CompleteFn onComplete = m_onComplete;
    if (onProgress)
        onProgress(1.0);
    if (onComplete)
        onComplete();
    // True stands for the load that just ended, even if a callback began another; the next call
    // goes on with that one.
    return true;
}

// Uses no member of a store, so the worker and loadFile can share it. Problems are returned rather
// than logged, which leaves the reporting to loadFile.
AssetStore::Decoded AssetStore::decode(const fs::path& file)
{
    Decoded decoded;
    const std::string extension = lowerExtension(file);
    if (extension == ".xml") {
        auto document = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result result = document->load_file(file.c_str());
        if (result) {
            decoded.xml = std::move(document);
        } else {
            decoded.level = LogLevel::Error;
            decoded.problem = "Cannot read XML " + file.string() + ": " + result.description() + " at byte " +
                              std::to_string(result.offset) + REPLACE_IT;
        }
    } else if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
        decoded.picture = readSurface(file, decoded.problem);
        if (!decoded.picture)
            decoded.level = LogLevel::Error;
    } else if (extension == ".fnt") {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            // A font that opens but does not parse sets no problem here: the parse result carries
            // its own error, which queueFont reports.
            decoded.font = BitmapFont::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        } else {
            decoded.level = LogLevel::Error;
            decoded.problem = "Cannot open font " + file.string() + REPLACE_IT;
        }
    } else if (extension != ".wav" && extension != ".ogg") {
        // Sounds get past this test with nothing decoded and no problem set, because loadFile
        // opens them itself.
        decoded.level = LogLevel::Warning;
        decoded.problem = "Skipped " + file.string() + ": not a kind of file the asset store loads";
    }
    return decoded;
}

void AssetStore::loadFile(const Queued& entry)
{
    const fs::path& file = entry.file;
    Decoded decoded;
    const auto ahead = m_decoded.find(file);
    const bool wasAhead = ahead != m_decoded.end();
    if (wasAhead) {
        // Each result is used once and its entry dropped, which frees the memory. The same file
        // queued a second time is decoded afresh.
        decoded = std::move(ahead->second);
        m_decoded.erase(ahead);
    }
    // Sounds need the mixer, which belongs to the main thread: the worker leaves them as they are.
    const std::string extension = lowerExtension(file);
    if (extension == ".wav" || extension == ".ogg") {
        loadSound(file, entry.sounds);
        return;
    }
    if (!wasAhead)
        decoded = decode(file);
    if (!decoded.problem.empty())
        log(decoded.level, decoded.problem);
    // decode fills at most one of these, so the order of the tests does not matter. After a
    // failure none is filled, and the file ends with its log entry.
    if (decoded.xml)
        loadXml(file, std::move(decoded.xml));
    else if (decoded.picture)
        loadPicture(file, decoded.picture.get());
    else if (decoded.font)
        queueFont(file, std::move(*decoded.font));
}

// The content decides, not the extension. Atlases and fonts do not reach the XML map, so getXml
// finds only the other documents.
void AssetStore::loadXml(const fs::path& file, std::shared_ptr<pugi::xml_document> document)
{
    if (TextureAtlas::isAtlas(*document))
        m_pendingAtlases.push_back({file, std::move(document)});
    else if (BitmapFont::isFont(*document))
        queueFont(file, BitmapFont::parse(*document));
    else
        addXml(file.stem().string(), std::move(document));
}

void AssetStore::loadPicture(const fs::path& file, SDL_Surface* surface)
{
    if (auto texture = makeTexture(file, surface)) {
        // The texture is entered by path as well as by name: when a later picture takes the name,
        // atlases and fonts still find this one by its folder.
        m_pictureFiles[pictureKey(file)] = texture;
        storeTexture(file.stem().string(), std::move(texture), file.string());
    }
}

std::shared_ptr<SDL_Surface> AssetStore::readSurface(const fs::path& file, std::string& problem)
{
    std::shared_ptr<SDL_Surface> surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    // SDL keeps its error text per thread, so it must be read here, on the thread that tried to
    // load the picture.
    if (!surface)
        problem = "Cannot load picture " + file.string() + ": " + IMG_GetError() + REPLACE_IT;
    return surface;
}

std::shared_ptr<Texture> AssetStore::readTexture(const fs::path& file)
{
    std::string problem;
    // Without a renderer the file is not read at all; makeTexture gets a null surface and reports
    // the missing renderer before using it.
    const auto surface = m_renderer ? readSurface(file, problem) : nullptr;
    if (m_renderer && !surface) {
        log(LogLevel::Error, problem);
        return nullptr;
    }
    return makeTexture(file, surface.get());
}

std::shared_ptr<Texture> AssetStore::makeTexture(const fs::path& file, SDL_Surface* surface)
{
    if (!m_renderer) {
        log(LogLevel::Error, "Cannot load picture " + file.string() + ": the asset store has no renderer yet");
        return nullptr;
    }
    std::string error;
    auto texture = Texture::fromSurface(m_renderer, surface, &error);
    if (!texture)
        log(LogLevel::Error, "Cannot make a texture of " + file.string() + ": " + error);
    return texture;
}

void AssetStore::queueFont(const fs::path& file, BitmapFont::ParseResult parsed)
{
    // Only a missing font is fatal; warnings are logged and the font still waits for finishFonts
    // to attach its page pictures.
    if (!parsed.font) {
        log(LogLevel::Error, "Cannot read font " + file.string() + ": " + parsed.error + REPLACE_IT);
        return;
    }
    for (const std::string& warning : parsed.warnings)
        log(LogLevel::Warning, "Font " + file.string() + ": " + warning);
    m_pendingFonts.push_back({file, std::move(parsed.font)});
}

void AssetStore::loadSound(const fs::path& file, Sounds sounds)
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no audio device is open. The loaders need the device's format,
    // so the sound is left out and the rest of the load goes on.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        log(LogLevel::Info, "Skipped sound " + file.string() + ": the audio device is not open");
        return;
    }
    // Music stays tied to its open file and is read as it plays; an effect is converted whole and
    // then trimmed by fitted.
    auto clip = sounds == Sounds::Streamed ? std::make_shared<SoundClip>(Mix_LoadMUS(file.c_str()))
                                           : std::make_shared<SoundClip>(fitted(Mix_LoadWAV(file.c_str())));
    if (!clip->chunk() && !clip->music()) {
        log(LogLevel::Warning, "Cannot load sound " + file.string() + ": " + Mix_GetError());
        return;
    }
    addSound(file.stem().string(), std::move(clip));
}

std::shared_ptr<Texture> AssetStore::pictureFor(const fs::path& owner, const std::string& name)
{
    // Any ".." part counts as leaving the folder, even in "sheets/../a.png", which would end up
    // inside it again. A root name alone counts too, since a path can name a drive without being
    // absolute.
    const fs::path relative(name);
    // The name comes from a file an artist may replace: it may point beside that file or
    // below it, never elsewhere on the device.
    const bool leaves = relative.is_absolute() || relative.has_root_name() ||
                        std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
    // Joining an absolute path replaces the folder entirely, so this result is used only when the
    // name does not leave. For art/2x/ui.xml naming "ui.png" it is art/2x/ui.png, whichever "ui"
    // the store holds by name.
    const fs::path file = owner.parent_path() / relative;
    // Sets of art often share file names (a 1x and a 2x sheet): the picture beside the file
    // that names it is the one meant, whatever else carries that name.
    if (!leaves) {
        if (const auto loaded = m_pictureFiles.find(pictureKey(file)); loaded != m_pictureFiles.end())
            return loaded->second;
        std::error_code error;
        if (fs::is_regular_file(file, error)) {
            auto texture = readTexture(file);
            // Kept by path only, so a second atlas or font naming this file shares the texture,
            // while getTexture does not find it.
            if (texture)
                m_pictureFiles[pictureKey(file)] = texture;
            // A file that exists but cannot be loaded yields null here; no other picture of the
            // same name is put in its place.
            return texture;
        }
    }
    // The fallback looks at the base name alone: "hd/ui.png" finds whatever is stored as "ui".
    if (auto loaded = getTexture(relative.stem().string()))
        return loaded;
    if (leaves)
        log(LogLevel::Error, "Refused picture \"" + name + "\" named by " + owner.string() + ": it must lie in that file's folder");
    else
        log(LogLevel::Error, "Picture " + file.string() + " named by " + owner.string() + " is missing" + REPLACE_IT);
    return nullptr;
}

void AssetStore::finishAtlases()
{
    const auto pending = std::move(m_pendingAtlases);
    // A moved-from vector has no promised content; clearing it makes sure the next load starts
    // without old entries.
    m_pendingAtlases.clear();
    for (const PendingAtlas& entry : pending) {
        std::string error;
        const auto atlas = TextureAtlas::parse(*entry.xml, &error);
        if (!atlas) {
            log(LogLevel::Error, "Cannot read atlas " + entry.file.string() + ": " + error + REPLACE_IT);
            continue;
        }
        for (const std::string& warning : atlas->warnings())
            log(LogLevel::Warning, "Atlas " + entry.file.string() + ": " + warning);
        const auto picture = pictureFor(entry.file, atlas->imagePath());
        if (!picture) {
            log(LogLevel::Error, "Atlas " + entry.file.string() + " has no picture; its regions are left out" + REPLACE_IT);
            continue;
        }
        std::vector<std::string> warnings;
        // A region may bear the name of a picture and then replaces it by name. The sheet itself
        // stays reachable by its path for other files that use it.
        for (auto& [name, texture] : atlas->createTextures(picture, &warnings))
            storeTexture(name, std::move(texture), entry.file.string());
        for (const std::string& warning : warnings)
            log(LogLevel::Warning, "Atlas " + entry.file.string() + ": " + warning);
    }
}

void AssetStore::finishFonts()
{
    const auto pending = std::move(m_pendingFonts);
    m_pendingFonts.clear();
    std::map<std::string, std::vector<std::shared_ptr<BitmapFont>>> faces;
    for (const PendingFont& entry : pending) {
        const auto& pages = entry.font->pageFiles();
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // An empty name is skipped but still counted, so later pages keep their index.
            if (pages[page].empty())
                continue;
            // A missing page is reported, and the font is still added with the pages it has.
            if (auto picture = pictureFor(entry.file, pages[page]))
                entry.font->setPageTexture(static_cast<int>(page), picture);
            else
                log(LogLevel::Error, "Font " + entry.file.string() + ": page " + std::to_string(page) + " has no picture" + REPLACE_IT);
        }
        // Only fonts of this load are grouped; sizes of the same face from an earlier load do not
        // join them.
        if (!entry.font->name().empty())
            faces[entry.font->name()].push_back(entry.font);
        if (getFont(entry.file.stem().string()))
            log(LogLevel::Warning, "Font \"" + entry.file.stem().string() + "\" from " + entry.file.string() +
                                       " replaces the one loaded earlier under that name; its face keeps both sizes");
        addFont(entry.file.stem().string(), entry.font);
    }
    // The files of one face are its sizes; the face's own name means its largest.
    for (const auto& [face, sizes] : faces) {
        // Each font receives the whole list, itself included.
        for (const auto& font : sizes)
            font->setSizes(sizes);
        // Sizes hold each other weakly: one whose file name another took lives on here.
        m_faceSizes.insert(m_faceSizes.end(), sizes.begin(), sizes.end());
        // Face names are added after all file names, so they win a clash. With Sans.fnt at size 16
        // and Sans-32.fnt at 32, both of face "Sans", the name "Sans" ends up meaning size 32.
        addFont(face, *std::max_element(sizes.begin(), sizes.end(),
                                        [](const auto& a, const auto& b) { return a->size() < b->size(); }));
    }
}

std::shared_ptr<Texture> AssetStore::getTexture(const std::string& name) const
{
    const auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Texture>> AssetStore::getTextures(const std::string& prefix) const
{
    std::vector<std::shared_ptr<Texture>> textures;
    // The map is sorted, so names with one prefix lie side by side and the walk can stop at the
    // first that differs. The order is by character: "walk_10" comes before "walk_2", so frame
    // numbers need leading zeros.
    for (auto it = m_textures.lower_bound(prefix); it != m_textures.end() && it->first.starts_with(prefix); ++it)
        textures.push_back(it->second);
    return textures;
}

std::vector<std::string> AssetStore::getTextureNames(const std::string& prefix) const
{
    std::vector<std::string> names;
    // The same walk as getTextures, so both lists match by position. An empty prefix gives every
    // name.
    for (auto it = m_textures.lower_bound(prefix); it != m_textures.end() && it->first.starts_with(prefix); ++it)
        names.push_back(it->first);
    return names;
}

std::shared_ptr<pugi::xml_document> AssetStore::getXml(const std::string& name) const
{
    // The caller shares the stored document, so changes made to it are seen by later callers.
    const auto found = m_xml.find(name);
    return found == m_xml.end() ? nullptr : found->second;
}

std::shared_ptr<pugi::xml_document> AssetStore::takeXml(const std::string& name)
{
    const auto found = m_xml.find(name);
    if (found == m_xml.end())
        return nullptr;
    // The pointer is moved out first because erase destroys the entry. Others who hold the
    // document keep it.
    auto document = std::move(found->second);
    m_xml.erase(found);
    return document;
}

std::shared_ptr<BitmapFont> AssetStore::getFont(const std::string& name) const
{
    const auto found = m_fonts.find(name);
    return found == m_fonts.end() ? nullptr : found->second;
}

std::shared_ptr<SoundClip> AssetStore::getSound(const std::string& name) const
{
    const auto found = m_sounds.find(name);
    return found == m_sounds.end() ? nullptr : found->second;
}

void AssetStore::addTexture(const std::string& name, std::shared_ptr<Texture> texture)
{
    // An empty source leaves the "from" part out of the log when this name is replaced.
    storeTexture(name, std::move(texture), {});
}

void AssetStore::storeTexture(const std::string& name, std::shared_ptr<Texture> texture, const std::string& source)
{
    const auto from = [](const std::string& file) { return file.empty() ? std::string() : " from " + file; };
    if (m_textures.count(name))
        log(LogLevel::Warning, "Texture \"" + name + "\"" + from(source) + " replaces the one" +
                                   from(m_textureSources[name]) + " under that name; files that name a picture still get the one beside them");
    // A texture keeps the first name it was given, so storing it under a second one does not
    // rename it.
    if (texture && texture->name().empty())
        texture->setName(name);
    m_textures[name] = std::move(texture);
    m_textureSources[name] = source;
    // Replacing counts as a change too, so anyone who cached a texture by name knows to look it up
    // again.
    m_textureVersion = nextTextureVersion();
}

void AssetStore::addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml)
{
    m_xml[name] = std::move(xml);
}

void AssetStore::addFont(const std::string& name, std::shared_ptr<BitmapFont> font)
{
    // Registered before the move below, which leaves the parameter empty.
    FontRegistry::registerFont(name, font);
    m_fonts[name] = std::move(font);
}

void AssetStore::addSound(const std::string& name, std::shared_ptr<SoundClip> sound)
{
    // A replaced sound keeps its first place in the list, and its name is not listed twice.
    if (!m_sounds.count(name))
        m_soundNames.push_back(name);
    m_sounds[name] = std::move(sound);
}

} // namespace glimmet::engine
