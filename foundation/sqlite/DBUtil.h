#pragma once
// Where the game-data database file comes from: the shipped resource copied to a hidden file in the
// persistent data folder (deleted again on Close), or, in debug builds, a loose file to try edits on.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/sqlite/DbAccess.h"

namespace Vantor::Data::SQLite {

class DBUtil {
public:
    using ResourceLoader = std::function<std::optional<std::string>(std::string_view resourceName)>;

    DBUtil(std::string dbName, std::optional<std::string> password, bool allowDebug);
    ~DBUtil();
    DBUtil(const DBUtil&) = delete;
    DBUtil& operator=(const DBUtil&) = delete;

    // True when the connection is open. Throws std::runtime_error "没有找到数据库资源" when the
    // resource is missing or empty and "数据库文件不存在" when its copy could not be made.
    bool Open();
    void Close();
    bool IsOpen() const;

    std::string DbName;
    bool AllowDebug;
    std::optional<std::string> Password;
    std::unique_ptr<DbAccess> dbAccess;

    // Seams: the language-aware resource loader and the persistent data folder.
    ResourceLoader LoadResource;
    std::filesystem::path PersistentDataPath;

    const std::optional<std::string>& RealDbPath() const { return _realDbPath; }
    bool UseDebugDb() const { return _useDebugDb; }

    // A loose database file replaces the resource only in debug builds.
    static constexpr bool DebugDatabaseAllowed =
#ifdef NDEBUG
        false;
#else
        true;
#endif

private:
    bool _useDebugDb = false;
    std::optional<std::string> _realDbPath;
};

// The application's persistent data folder.
std::filesystem::path DefaultPersistentDataPath();

}  // namespace Vantor::Data::SQLite
