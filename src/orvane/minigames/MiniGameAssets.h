// The game's asset loader: the toolkit's cache bound to the game. It picks the texture definition
// and the scale that goes with it, loads through the game's folder chain with versioned file names
// from the versions table, holds GPU uploads back until the display runs, and loads language files
// and social-network pictures. A game's asset registry derives from it and fills the loading hooks.
#pragma once

#include "orvane/loading/AssetVersions.h"
#include "orvane/scene/Assets.h"
#include "orvane/utils/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

class MiniGame;

class MiniGameAssets : public Assets {
public:
    // Longest versions path shown in a log line.
    static constexpr std::size_t MAX_LOGGED_PATH = 255;

    explicit MiniGameAssets(MiniGame* game, std::shared_ptr<AssetFolder> folder = nullptr);
    ~MiniGameAssets() override;

    MiniGame* const game;
    // Scale of each definition's textures against "SD".
    std::map<std::string, double, std::less<>> definitionScales{{"LD", 0.5}, {"SD", 1}, {"HD", 2}};
    double definitionScale = 1;

    // Also sets definitionScale: the definition's entry, 1 when it has none.
    void setDefinition(std::string definition) override;

    // The recommended definition, or the one the testing record forces; the folder is the options'
    // custom one, else a remote folder at the configuration's staticUrl. Run before the
    // configuration is loaded.
    virtual void init();

    // The boot's loading stages ("ui", "game", and once logged in); the game fills them.
    virtual Promise<bool> loadStart();
    virtual Promise<bool> loadGame();
    virtual Promise<bool> loadConnected();

    // As the base, at scale × definitionScale.
    Promise<TexturePtr> loadTexture(const std::string& name, double scale = 1,
                                    std::string_view extension = TEXTURE_EXTENSION, bool mipMaps = false,
                                    bool optimizeRenderTexture = false, const std::string& format = "bgra",
                                    bool repeat = false) override;
    Promise<AtlasPtr> loadAtlas(const std::string& name, double scale = 1,
                                std::string_view extension = TEXTURE_EXTENSION, bool mipMaps = false,
                                bool optimizeRenderTexture = false) override;
    // The description, written for "SD", is scaled by definitionScale to match the definition's
    // texture.
    void registerFont(const TexturePtr& texture, std::string_view xml, const std::string& name) override;

    // Flattens the versions tree ({"assets": {"SD": {"main.atf": 7}}} gives "assets/SD/main.atf" =
    // 7) and hands the table to the folder. A path that could leave its folder (holding "..", a
    // backslash, or an empty part such as a leading "/") is left out with a log line, so no
    // file is ever fetched or stored under it. The folder's own errors (a missing packaged
    // versions file) are thrown.
    virtual void setVersions(const Value& versions);
    // The flattened table; empty before setVersions.
    const AssetVersions::Table& versions() const;

    // The uri with its version from the table, unchanged without a table or at version 0.
    std::string formatUri(const AssetFolder& folder, const std::string& uri) const;
    // The table's entry for "assets/" + uri, else 0.
    unsigned getVersion(const AssetFolder& folder, const std::string& uri) const;
    // "_" + version after the part before the last "."; a uri without a dot, or version 0, is
    // unchanged.
    static std::string formatUriWithVersion(const std::string& uri, unsigned version);

    // load("lang/" + lang + ".json").
    Promise<Asset> loadLanguage(const std::string& lang);
    // The folder's content of url, one load per url for every caller; a failed load is forgotten,
    // so a later call tries again.
    Promise<Asset> load(const std::string& url);

    // A member's picture as a texture, cached under "fb:" + id + ":" + size.
    Promise<TexturePtr> loadFacebookPicture(const std::string& id, const std::optional<std::string>& url, int size);

    // Also gives up the loads of load() with "rebooting".
    Promise<bool> purge() override;

protected:
    virtual std::string getRecommendedDefinition() const { return "SD"; }

    // At once while the display's root exists; else once the display has started.
    Promise<TexturePtr> uploadTexture(const Asset& value, double scale = 1, bool mipMaps = false,
                                      bool optimizeRenderTexture = false, const std::string& format = "bgra",
                                      bool repeat = false) override;
    // A texture without mipmaps.
    virtual Promise<TexturePtr> createFacebookTexture(const Asset& picture);

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::optional<AssetVersions> versions_;
    std::map<std::string, Promise<Asset>, std::less<>> loads_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
