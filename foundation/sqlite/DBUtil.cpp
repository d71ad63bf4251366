#include "foundation/sqlite/DBUtil.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/resources/ResourceFiles.h"

namespace fs = std::filesystem;

namespace Vantor::Data::SQLite {

fs::path DefaultPersistentDataPath() { return fs::path(Engine::Application::persistentDataPath()); }

DBUtil::DBUtil(std::string dbName, std::optional<std::string> password, bool allowDebug)
    : DbName(std::move(dbName)),
      AllowDebug(allowDebug),
      Password(std::move(password)),
      dbAccess(std::make_unique<DbAccess>()),
      LoadResource(Vantor::Foundation::LoadLocalizedResourceBytes),
      PersistentDataPath(DefaultPersistentDataPath()) {}

DBUtil::~DBUtil() { Close(); }

bool DBUtil::Open() {
    if (dbAccess->IsOpen()) {
        Engine::Debug::LogError(DbName + "已经是打开的了");
        return false;
    }
    _realDbPath.reset();
    _useDebugDb = false;
    std::error_code ec;
    if (DebugDatabaseAllowed && AllowDebug && fs::is_regular_file(DbName, ec)) {
        _realDbPath = DbName;
        Engine::Debug::Log("找到调试数据库" + DbName);
        _useDebugDb = true;
        Password = std::string();
    } else {
        std::string name = fs::path(DbName).stem().string();
        std::optional<std::string> bytes = LoadResource ? LoadResource(name) : std::nullopt;
        if (!bytes || bytes->empty()) throw std::runtime_error("没有找到数据库资源");
        fs::path copy = PersistentDataPath / ("." + name + ".tmp");
        _realDbPath = copy.string();
        fs::create_directories(PersistentDataPath, ec);
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (!out) {
            Engine::Debug::LogError("DBUtil: cannot write the database copy " + copy.string() + ": " +
                                    std::strerror(errno));
            // A half-written copy must not be opened as if it were the database.
            fs::remove(copy, ec);
        }
    }
    if (!fs::is_regular_file(*_realDbPath, ec)) throw std::runtime_error("数据库文件不存在");
    if (AllowDebug) Engine::Debug::Log("DB File path:" + *_realDbPath);
    return dbAccess->OpenFromFile(*_realDbPath, Password);
}

void DBUtil::Close() {
    if (dbAccess) dbAccess->CloseDB();
    if (_realDbPath && !_useDebugDb) {
        std::error_code ec;
        fs::remove(*_realDbPath, ec);
    }
}

bool DBUtil::IsOpen() const { return dbAccess && dbAccess->IsOpen(); }

}  // namespace Vantor::Data::SQLite
