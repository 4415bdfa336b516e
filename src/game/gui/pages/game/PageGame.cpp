// PageGame: building the grid, masks and bars, the information, countdown, clock and results
// sequence of a game, pause and resume; score and statistics are read from the game session.
#include "game/gui/pages/game/PageGame.hpp"

#include "engine/log/Log.hpp"

#include "core/BoardSolver.hpp"
#include "core/LevelConfig.hpp"
#include "core/Text.hpp"
#include "engine/animation/RepeatingTimer.hpp"
#include "engine/platform/Heap.hpp"
#include "game/Assets.hpp"
#include "game/Constants.hpp"
#include "game/Events.hpp"
#include "game/Record.hpp"
#include "game/Services.hpp"
#include "game/data/AchievementList.hpp"
#include "game/data/CookieManager.hpp"
#include "game/data/LevelList.hpp"
#include "game/data/SoundHandler.hpp"
#include "game/data/SpellingManager.hpp"
#include "game/display/QuickQuad.hpp"
#include "game/gui/pages/game/GridManager.hpp"
#include "game/gui/pages/game/LevelCountdown.hpp"
#include "game/gui/pages/game/ScoreBoard.hpp"
#include "game/gui/pages/game/TouchManager.hpp"
#include "game/gui/pages/game/WordBar.hpp"
#include "game/templates/Overlay.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace glimmet {

namespace {

// The constructor makes these layers and then looks each up by name for the secondary holder, so a
// name changed here has to change there too.
const std::vector<std::string> OVERLAY_LAYERS = {"quads-overlay", "graphics-overlay", "text-overlay"};

// The panels are sized from this count: with 5 dead columns the information panel and the
// countdown are 6 tiles wide and the results panel 8.
int deadColumns()
{
    return Record::integer(services().gridInfo, "dead-columns");
}

} // namespace

// Takes the item off its parent and empties the page's own pointer, which is passed by reference
// for that reason. An empty pointer or an item without a parent is fine, so callers need not check
// first.
template <class T>
void PageGame::removeItem(std::shared_ptr<T>& item)
{
    if (item && item->parent())
        item->parent()->removeChild(item.get());
    item.reset();
}

// The defaults are merged before the base class sees the settings, and m_gameType is read from the
// finished settings, so it is "none" when the caller names no type.
PageGame::PageGame(float x, float y, const nlohmann::json& given)
    : StockPage(x, y, Record::withDefaults(given, {{"gameType", "none"},
                                                  {"startWithDummyLetters", true},
                                                  {"extraWords", nlohmann::json::array()},
                                                  {"music", "game"}}))
    , m_gameType(Record::text(config, "gameType", "none"))
{
    auto& items = *(*layers)["items"];
    for (const auto& name : OVERLAY_LAYERS)
        addLayer(name, 0, 0, false, &items);
    // A carrier for a second layer map: it gives the overlay layers the ordinary names quads,
    // graphics and text. An item handed this holder's id therefore draws on the overlay without
    // knowing of it. The interface layer is the page's own, shared by both maps.
    m_secondaryHolder = std::make_shared<ViewItem>(0, 0);
    *m_secondaryHolder->layers = {{"quads", (*layers)["quads-overlay"]},
                                  {"graphics", (*layers)["graphics-overlay"]},
                                  {"text", (*layers)["text-overlay"]},
                                  {"interface", (*layers)["interface"]}};

    Helper::stageEvent(events::NOTIFICATION, {{"method", events::method::SET_GAME_TYPE}, {"value", m_gameType}});

    // Handed to the juggler here but not started; gameStart does that once the countdown is over.
    // The callback holds a plain pointer to the page, so destroy has to take the timer out of the
    // juggler again.
    m_gameTimer = std::make_shared<engine::RepeatingTimer>(1.0, [this](int) { clockTick(); });
    services().juggler.add(m_gameTimer);
}

// Falls back to the page's own layers while there is no holder, as after destroy.
int PageGame::layersSecondary() const
{
    return m_secondaryHolder ? m_secondaryHolder->layersId() : layersId();
}

float PageGame::stageW() const
{
    return Record::real(config, "width", static_cast<float>(services().stageWidth));
}

float PageGame::stageH() const
{
    return Record::real(config, "height", static_cast<float>(services().stageHeight));
}

bool PageGame::clockRunning() const
{
    return m_gameTimer && m_gameTimer->running();
}

// The order here is fixed by what each step reads: the rules and the position go into the grid,
// the grid supplies the session, and the score board and word bar are given that session. A mode
// with a grid of its own must have parsed it before this runs.
void PageGame::init()
{
    setLevelConfig();
    calculateGridPosition();

    m_grid = std::make_shared<GridManager>(m_gridX, m_gridY, layersId(), m_levelConfig, m_gridData, m_gridDisplayRows);
    // One session is shared by the grid, the score board, the word bar and the page's statistics,
    // so they all see the same score and words.
    m_session = m_grid->session();
    // The configured list comes first and the page's own words after it. Entries of the page's
    // list that are empty or not text are passed over; a word in both lists is simply added twice.
    std::vector<std::string> extraWords;
    if (const auto custom = Helper::getConfig("dictionary-custom-words"); custom.is_string())
        extraWords = core::Text::list(custom.get<std::string>());
    if (config["extraWords"].is_array())
        for (const auto& word : config["extraWords"])
            if (word.is_string() && !word.get<std::string>().empty())
                extraWords.push_back(word.get<std::string>());
    m_grid->setExtraWords(std::move(extraWords));

    addMasks();

    const auto dummy = config["startWithDummyLetters"];
    // Only an explicit false turns the dummy letters off; a value that is not a boolean counts as
    // true.
    m_grid->generateInitialLetters(!dummy.is_boolean() || dummy.get<bool>());
    initFirstContent();

    const float t = Helper::tileLength();
    // The bar sits in the tile row just above the grid and is set in by one tile on either side.
    // With a stage 1000 wide, tiles of 100 and a grid starting at 50, it runs from 150 to 850.
    m_wordBar = std::make_shared<WordBar>(t + m_gridX, m_gridY - t,
                                          nlohmann::json{{"width", stageW() - 2 * t - 2 * m_gridX},
                                                         {"height", t},
                                                         {"layers", layersSecondary()},
                                                         {"levelConfig", m_levelConfig},
                                                         {"gameType", m_gameType}});
    m_wordBar->setSession(m_session);
    (*layers)["items"]->addChild(m_wordBar);

    // The link from countdown to game: the panel stages this event when its count is over, and the
    // other methods of the same event type are ignored.
    addListener(events::GAME, [this](CustomEvent& event) {
        if (event.method() == events::method::COUNTDOWN_COMPLETE)
            gameStart();
    });
}

void PageGame::setLevelConfig()
{
    // Without the level list (a page built before start-up finished) the settings' defaults serve.
    m_levelConfig = services().levels->getSpecialLevelInfo("defaults");
}

// Without a grid of its own the page starts at the screen's borders. With one, the part that is
// shown is centred on the stage: 7 columns of 100 on a stage of 1000 start at 150.
void PageGame::calculateGridPosition()
{
    m_gridX = Record::real(services().gridInfo, "borderX");
    m_gridY = Record::real(services().gridInfo, "borderY");
    if (!m_gridData)
        return;
    // The data is a list of columns, so the outer size is the width and the length of the first
    // column stands for the height of all.
    const int columns = static_cast<int>(m_gridData->size());
    const int rows = m_gridData->empty() ? 0 : static_cast<int>(m_gridData->front().size());
    // The smallest of three limits wins: the grid's own rows, the rows the screen has and, unless
    // it is -1, m_gridDisplayRows. A grid of 12 rows on a screen of 8 with 6 to display is centred
    // as 6.
    int shownRows = std::min(rows, Record::integer(services().gridInfo, "rows", rows));
    if (m_gridDisplayRows != -1)
        shownRows = std::min(shownRows, m_gridDisplayRows);
    const int shownColumns = std::min(columns, Record::integer(services().gridInfo, "columns", columns));
    m_gridX = std::round((stageW() - static_cast<float>(shownColumns) * Helper::tileLength()) / 2);
    m_gridY = std::round((stageH() - static_cast<float>(shownRows) * Helper::tileLength()) / 2);
}

// Lays a white strip along each edge of the stage, as thick as the grid's distance from it, so
// whatever lies beyond the grid in the layers below is covered.
void PageGame::addMasks()
{
    const float w = stageW();
    const float h = stageH();
    const int colour = Helper::colour("white");
    const bool tutorial = m_gameType == "tutorial";
    struct Area {
        float x, y, width, height;
    };
    // Top, bottom, left, right. The order counts, because the loop treats index 0 as the top
    // strip.
    const Area areas[] = {{0, 0, w, m_gridY}, {0, h - m_gridY, w, m_gridY}, {0, 0, m_gridX, h}, {w - m_gridX, 0, m_gridX, h}};
    for (std::size_t i = 0; i < std::size(areas); ++i) {
        const auto& area = areas[i];
        // A grid larger than the stage has a negative offset, which would make a negative width or
        // height; such a strip shrinks to 0 instead.
        auto mask = std::make_shared<QuickQuad>(area.x, area.y, nlohmann::json{{"width", std::max(0.0f, area.width)},
                                                                               {"height", std::max(0.0f, area.height)},
                                                                               {"colour", colour}});
        // The tutorial shows its pointer over the page, so only the top mask stays above the tiles.
        (*layers)[i == 0 || !tutorial ? "border" : "quads"]->addChild(mask);
        m_masks.push_back(mask);
    }
}

// Needs the session and the secondary layers, so it runs after both exist. The level's time is
// passed twice, as the time and as "time-repeat"; a level without one gives 0.
void PageGame::initFirstContent()
{
    const float t = Helper::tileLength();
    const int time = Record::integer(m_levelConfig, "time", 0);
    m_scoreBoard = std::make_shared<ScoreBoard>(
        static_cast<float>(Record::integer(services().gridInfo, "dead-left") + 1) * t + Record::real(services().gridInfo, "borderX"),
        stageH() - Record::real(services().gridInfo, "borderY"),
        nlohmann::json{{"time", time}, {"time-repeat", time}, {"layers", layersSecondary()}});
    m_scoreBoard->setSession(m_session);
    (*layers)["items"]->addChild(m_scoreBoard);
    showInfoPanel(INFO_PANEL_DELAY, false);
}

// This page has no information panel of its own. With no data showInfoPanel still takes the old
// panel away, but puts none in its place.
std::optional<PageGame::PanelData> PageGame::getInfoPanelData(bool)
{
    return std::nullopt;
}

// No results panel here either; showResults then only clears the previous one.
std::optional<PageGame::PanelData> PageGame::getResultsPanelData()
{
    return std::nullopt;
}

// At most one information panel at a time: the old one goes before the new is made. The same
// method serves the start of a game and a pause, told apart by the flag that is passed on to the
// panel.
void PageGame::showInfoPanel(double delay, bool paused)
{
    removeItem(m_info);
    const auto data = getInfoPanelData(paused);
    if (!data || !data->make)
        return;
    const float t = Helper::tileLength();
    nlohmann::json settings = {{"layers", layersId()},
                               {"levelConfig", m_levelConfig},
                               {"title", ""},
                               {"width", static_cast<float>(deadColumns() + 1) * t},
                               {"height", std::round(6 * t)},
                               {"delay", delay},
                               {"paused", paused},
                               {"gameType", m_gameType}};
    // The mode's parameters go in after the common settings and replace those of the same name,
    // size and title included.
    if (data->params.is_object())
        for (const auto& [key, value] : data->params.items())
            settings[key] = value;
    // Statistics are gathered only for a paused game, and only if the mode has not supplied its
    // own.
    if (paused && !Record::has(data->params, "stats"))
        settings["stats"] = statistics();
    // Read back from the settings because the mode may have changed the width; centring with the
    // first value would then put the panel off the middle. A width of 600 on a stage of 1000 gives
    // an x of 200.
    const float width = Record::real(settings, "width");
    m_info = data->make(std::round((stageW() - width) / 2), std::round(Record::real(services().gridInfo, "borderY") + 1.5f * t), settings);
    if (m_info)
        (*layers)["items"]->addChild(m_info);
}

void PageGame::removeInfoPanel()
{
    removeItem(m_info);
}

// Builds the panel from the session as it stands, so it has to run before the session is
// restarted. As with the information panel, the mode's parameters win over the common settings.
void PageGame::showResults()
{
    removeItem(m_results);
    const auto data = getResultsPanelData();
    if (!data || !data->make)
        return;
    const float t = Helper::tileLength();
    nlohmann::json settings = {{"layers", layersId()},
                               {"levelConfig", m_levelConfig},
                               {"stats", statistics()},
                               {"width", static_cast<float>(deadColumns() + 3) * t},
                               {"height", std::round(6.75f * t)},
                               {"gameType", m_gameType}};
    if (data->params.is_object())
        for (const auto& [key, value] : data->params.items())
            settings[key] = value;
    // The review solves the whole board, so it is worked out only when the player's switch asks
    // for it. It is set after the mode's parameters and replaces a review given there.
    if (services().cookie->switchedOn(Constants::REVIEW_SWITCH))
        settings["review"] = review();
    const float width = Record::real(settings, "width");
    m_results = data->make(std::round((stageW() - width) / 2), std::round(Record::real(services().gridInfo, "borderY") + 1.5f * t), settings);
    if (m_results)
        (*layers)["items"]->addChild(m_results);
}

// The base class gets the action in every case, after the page's own response, so actions not
// named here still reach it.
void PageGame::buttonClick(const std::string& action)
{
    if (action == "play")
        gamePrepare();
    else if (action == "level-select")
        redirect("play");
    else if (action == "retry")
        gameRestart();
    else if (action == "pause")
        gamePause();
    else if (action == "resume")
        gameResume();
    else if (action == "quit")
        redirect("menu");
    Page::buttonClick(action);
}

void PageGame::gamePrepare(double delay)
{
    // One countdown per game: a second "play" while it counts would start the game twice.
    if (m_countdown || m_inGame)
        return;
    // The information panel makes way for the countdown, which is centred on the stage. The game
    // itself does not start here: that waits for the panel's COUNTDOWN_COMPLETE event.
    removeItem(m_info);
    const float t = Helper::tileLength();
    const float width = static_cast<float>(deadColumns() + 1) * t;
    const float height = std::round(1.35f * t);
    m_countdown = std::make_shared<LevelCountdown>(std::round((stageW() - width) / 2), std::round((stageH() - height) / 2),
                                                   nlohmann::json{{"layers", layersId()},
                                                                  {"width", width},
                                                                  {"height", height},
                                                                  {"delay", delay},
                                                                  {"title", Helper::word("game-countdown-ready", true)},
                                                                  {"titleTwo", Helper::word("game-countdown-ready-subtitle", true)}});
    (*layers)["items"]->addChild(m_countdown);
    // The same call that gameResume makes; pausing passes true instead.
    if (m_grid)
        m_grid->scramble(false);
}

void PageGame::gameStart()
{
    // The event that leads here is staged from inside the panel's own tick, and the panel has just
    // begun to remove itself, so the page lets go of it a little later. The call is tied to the
    // page, which lets destroy cancel it.
    services().juggler.delayCall([this] { removeItem(m_countdown); }, COUNTDOWN_REMOVE_DELAY, weak_from_this());
    // Reset before the start because on a second game the timer has already run.
    m_gameTimer->reset();
    m_gameTimer->start();
    // Counted before the awards are compared, so that the comparison can include this game.
    services().cookie->incrementUserData("games", 1, m_gameType);
    services().achievements->compare();
    toucherControl(true);
    if (m_grid)
        m_grid->gameStarted();
    m_inGame = true;
    m_isPaused = false;
    // The info panel of a long-time player (a hundred scores, a row of tiles each) leaves megabytes
    // of small blocks freed among the grid's. Handed back as the countdown began, most of their pages
    // were written again while it ran; here they are handed back once the game is set up, on the
    // frame the clock starts (a few hundred microseconds, once a game).
    engine::Heap::returnFreedPages();
}

// Runs once a second while the clock is on. The score board keeps the time; the page only moves it
// on and reads the result.
void PageGame::clockTick()
{
    if (!m_scoreBoard)
        return;
    m_scoreBoard->timeTick();
    const int time = m_scoreBoard->time();
    // Tested first, so the last second ends the game without a tick sound. The warning is shown
    // when the clock stands exactly at HURRY_UP_TIME, and the seconds below it get the tick
    // instead, so the two sounds do not start together.
    if (time <= 0)
        gameOver();
    else if (time == HURRY_UP_TIME)
        hurryUp();
    else if (time < HURRY_UP_TIME)
        services().sounds->playSound("Tick", TICK_VOLUME);
}

void PageGame::hurryUp()
{
    std::string subtitle = Helper::word("game-hurry-subtitle", true);
    // The text and the moment of the warning use the same constant, so the number the player reads
    // is the time really left.
    Helper::replaceAll(subtitle, "XXX", std::to_string(HURRY_UP_TIME));
    Helper::stageEvent(events::NOTIFICATION, {{"method", events::method::ADD},
                                             {"info",
                                              {{"graphic", HURRY_UP_GRAPHIC},
                                               {"label", Helper::word("game-hurry-title", true)},
                                               {"labelSub", subtitle},
                                               {"tileColour", Helper::colour("greyPale")},
                                               {"tileLetter", -1},
                                               {"sound", "HurryUp"},
                                               {"soundVolume", 0.15},
                                               {"soundRepeat", 3},
                                               {"toFront", true}}}});
}

// Stops the clock and the touches before the results are built, so no further tick or tile changes
// the score being shown.
void PageGame::gameOver()
{
    m_gameTimer->stop();
    Helper::stageEvent(events::TILE, {{"method", events::method::RESET}});
    toucherControl(false);
    m_inGame = false;
    // With m_inGame false and m_isPaused true, both gamePause and gameResume refuse to act until
    // gameStart sets the flags again, while gameRestart and gamePrepare are allowed.
    m_isPaused = true;
    showResults();
}

// Brings the page back to the state before a game: results away, information panel up, then
// session, score board and grid renewed. The player still has to press play, which goes through
// the countdown again. While a game is on, a retry is ignored.
void PageGame::gameRestart()
{
    if (m_inGame)
        return;
    removeItem(m_results);
    showInfoPanel(0, false);
    if (m_session)
        m_session->restart();
    if (m_scoreBoard)
        m_scoreBoard->resetMe();
    if (m_grid)
        m_grid->scramble(true, true);
}

void PageGame::gamePause()
{
    // Pausing twice would build the panel again and scramble the grid a second time, so only a
    // running game gets through.
    if (!m_inGame || m_isPaused)
        return;
    // The clock stops first, so the statistics on the panel and the time belong to the same
    // moment.
    m_gameTimer->stop();
    showInfoPanel(0, true);
    if (m_grid)
        m_grid->scramble(true);
    toucherControl(false);
    m_isPaused = true;
}

void PageGame::gameResume()
{
    if (!m_inGame || !m_isPaused)
        return;
    // The timer starts on a fresh interval: the part of a second that had passed before the pause
    // is not carried over.
    m_gameTimer->reset();
    m_gameTimer->start();
    if (m_grid)
        m_grid->scramble(false);
    removeItem(m_info);
    // gamePause removed the touch manager, so a new one is built here with the default arguments;
    // a restriction to certain tiles would have to be set again.
    toucherControl(true);
    m_isPaused = false;
}

void PageGame::appEventStateChange(bool active)
{
    if (active) {
        // A paused game waits for the player; only the count-in carries on by itself.
        if (m_countdown)
            m_countdown->resume();
        return;
    }
    // Going to the background pauses a running game with its panel, or else holds a count that is
    // not yet complete. A game the player had already paused is left as it is.
    if (m_inGame && !m_isPaused)
        gamePause();
    else if (m_countdown && m_countdown->status() != "complete")
        m_countdown->pause();
}

// Leaves for the play page in any state, handing it the value looked up for this game type as
// "autoScroll".
bool PageGame::backButtonHandle()
{
    redirect("play", {{"autoScroll", Helper::gameModeLookup(m_gameType)}});
    return true;
}

// Switching off removes the manager; switching on makes one only if there is none. To change the
// allowed tiles or dragging while one exists, switch it off first, otherwise the new arguments are
// ignored.
void PageGame::toucherControl(bool on, const nlohmann::json& allowed, bool drag)
{
    if (!on) {
        removeItem(m_toucher);
        return;
    }
    if (m_toucher || !m_grid)
        return;
    // The touch area takes the grid's own position and size, so it cannot be built without a grid.
    const auto size = m_grid->getDimensions();
    m_toucher = std::make_shared<TouchManager>(m_gridX, m_gridY,
                                               nlohmann::json{{"width", size.width},
                                                              {"height", size.height},
                                                              {"restrictedTiles", allowed.is_array() ? allowed : nlohmann::json::array()},
                                                              {"dragEnabled", drag},
                                                              {"levelConfig", m_levelConfig},
                                                              {"layers", layersId()}});
    auto& interface = *(*layers)["interface"];
    interface.addChildAt(m_toucher, 0);
    // The touch area goes on top of the layer when built; below everything it leaves the score
    // board's pause button and any panel over the grid their touches.
    if (m_toucher->hit && m_toucher->hit->parent() == &interface)
        interface.setChildIndex(m_toucher->hit.get(), 0);
}

// An empty object rather than null when there is no session, so that statistics() can add its
// entries either way.
nlohmann::json PageGame::gameStatistics() const
{
    return m_session ? m_session->gameStatistics() : nlohmann::json::object();
}

// The session's figures with the score and the correct words added. The score comes from
// getFinalScore, not from the session's record, and replaces an entry of that name; the word list
// is an array even when it is empty.
nlohmann::json PageGame::statistics() const
{
    nlohmann::json stats = gameStatistics();
    stats["score"] = getFinalScore();
    nlohmann::json words = nlohmann::json::array();
    if (m_session)
        for (const auto& word : m_session->correctWords())
            words.push_back(word);
    stats["wordlist"] = words;
    return stats;
}

// Sorts the played words into found and misspelt, then walks the solved board once for both the
// best words and the best one missed. Without a session all three entries are there but hold
// nothing.
nlohmann::json PageGame::review() const
{
    nlohmann::json best = nlohmann::json::array();
    nlohmann::json missed;
    nlohmann::json misspelt = nlohmann::json::array();
    if (!m_session)
        return {{"best", best}, {"missed", missed}, {"misspelt", misspelt}};
    std::set<std::string> found;
    std::set<std::string> wrong;
    for (const auto& played : m_session->words()) {
        // A misspelt word is listed only the first time it was tried: the set's insert reports
        // whether the word was new.
        if (played.accepted())
            found.insert(played.word);
        else if (wrong.insert(played.word).second)
            misspelt.push_back({{"word", played.word}, {"colours", played.colours}, {"value", played.score.value}});
    }
    // Without a word list the board is not solved; the misspelt words are still returned, with no
    // best or missed word.
    if (const auto words = services().spelling->wordList())
        for (const auto& solved : core::BoardSolver::solve(*m_session, *words)) {
            const bool isFound = found.count(solved.word) > 0;
            nlohmann::json record = {{"word", solved.word}, {"colours", solved.colours}, {"multipliers", solved.multipliers},
                                     {"value", solved.score.value}};
            // The first solved word the player did not find is taken as the best one missed, which
            // relies on solve giving the highest words first. It is copied before "found" is
            // added, so that flag appears only in the best list.
            if (missed.is_null() && !isFound)
                missed = record;
            if (static_cast<int>(best.size()) < Constants::BEST_WORDS_SHOWN) {
                record["found"] = isFound;
                best.push_back(std::move(record));
            }
            // A full list is not enough to stop: if the player found all the words in it, the loop
            // reads on until the first one that was not found.
            if (!missed.is_null() && static_cast<int>(best.size()) >= Constants::BEST_WORDS_SHOWN)
                break;
        }
    return {{"best", best}, {"missed", missed}, {"misspelt", misspelt}};
}

long long PageGame::getFinalScore() const
{
    return m_session ? m_session->score() : 0;
}

std::string PageGame::getFullScoreData() const
{
    return m_session ? m_session->wordData() : std::string();
}

// Refused data also clears a grid parsed earlier, so a false result leaves the page without one
// and calculateGridPosition falls back to the borders. It takes effect only if called before init,
// where the position and the grid are made.
bool PageGame::parseGridData(const std::string& data)
{
    auto parsed = core::GridData::parse(data);
    if (!parsed.ok()) {
        engine::Log::warning("game: grid data refused: " + parsed.error);
        m_gridData.reset();
        return false;
    }
    m_gridData = std::move(parsed.columns);
    return true;
}

// Changes nothing despite its name: it hands the id back when the target platform is "facebook"
// and an empty text otherwise.
std::string PageGame::setFacebookTabID(const std::string& id) const
{
    return Record::text(services().parameters, "_targetPlatform") == "facebook" ? id : std::string();
}

// First cuts off whatever could still call into the page, then lets the base class take the
// display apart, and only then drops the page's own pointers.
void PageGame::destroy()
{
    // Among these is the late removal of the countdown, which would otherwise run on a page
    // already taken down.
    services().juggler.removeDelayedCalls(weak_from_this());
    if (m_grid)
        m_grid->destroyMe();
    if (m_gameTimer) {
        m_gameTimer->reset();
        // The juggler shares ownership of the timer, so resetting the member alone would leave it
        // alive there with a callback into this page.
        services().juggler.remove(m_gameTimer);
    }
    // Done before the base class's destroy, while the touch manager still has its place in the
    // interface layer to be removed from.
    toucherControl(false);
    Page::destroy();
    m_grid.reset();
    m_session.reset();
    m_gameTimer.reset();
    m_scoreBoard.reset();
    m_wordBar.reset();
    m_countdown.reset();
    m_info.reset();
    m_results.reset();
    m_masks.clear();
    m_secondaryHolder.reset();
}

} // namespace glimmet
