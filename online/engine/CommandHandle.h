#pragma once
// The table of every command a session knows, from key to a fresh command object, and the reading
// of a packet body into a command: the tagged key, then that command's fields.
#include "online/engine/Command.h"
#include "online/wire/MemoryStream.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Logging {
class ILog;
}

namespace CommandModel {

// A fresh command object; received commands are new per packet.
using CommandFactory = std::shared_ptr<ICommand> (*)();

class CommandHandle {
public:
    // The 25 commands of online play.
    CommandHandle();
    // The given commands. A key found twice keeps the first and logs a warning; every key taken
    // is logged at debug level (both only with a log).
    explicit CommandHandle(std::span<const CommandFactory> factories, Logging::ILog* log = nullptr);

    // One table of the 25 commands for every reader that needs no log of its own.
    static const CommandHandle& Default();
    static std::span<const CommandFactory> AllCommands();

    // An unknown key fails with a not-found error.
    std::shared_ptr<ICommand> GetCommand(std::string_view key) const;
    // One command from the body in `stream` (positioned at its start).
    std::shared_ptr<ICommand> OnReceiveCommand(ReceiveContext& context, Protocol::MemoryStream& stream) const;
    std::shared_ptr<ICommand> OnReceiveCommand(ICommandSession* session, Protocol::MemoryStream& stream) const;
    size_t size() const { return sorted_.size(); }

private:
    struct Entry {
        std::string key;
        CommandFactory make;
    };
    const Entry* Find(std::string_view key) const;
    std::vector<Entry> sorted_;
};

}  // namespace CommandModel
