#pragma once
// Commands: every message exchanged with the lobby and room servers. A received command runs
// against the session that received it; a command of one session kind refuses any other.
#include "online/wire/WireValue.h"

#include <memory>
#include <string>

namespace CommandModel {

class ICommand;

class ICommandSession {
public:
    virtual ~ICommandSession() = default;
    virtual void Send(const ICommand& command) = 0;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    // Receipt is logged at debug level unless the command is one of the high-rate ones.
    virtual bool ShowDebugLog() const { return true; }
    virtual std::string Key() const = 0;
    virtual void OnExecute(ICommandSession& session) = 0;
};

// A received command with the session it came from, run later on the main thread.
struct SessionCommandTuple {
    ICommandSession* Session = nullptr;
    std::shared_ptr<ICommand> Command;
    void Execute() const {
        if (Session && Command) Command->OnExecute(*Session);
    }
};

}  // namespace CommandModel

namespace ClientEngine {

// A command that belongs to one session class T.
template <class T>
class CommandBase : public CommandModel::ICommand {
public:
    void OnExecute(CommandModel::ICommandSession& session) final {
        T* typed = dynamic_cast<T*>(&session);
        if (!typed) throw Protocol::InvalidCastException("Command " + Key() + " sent to a session of another kind");
        Execute(*typed);
    }

protected:
    virtual void Execute(T& session) = 0;
};

}  // namespace ClientEngine
