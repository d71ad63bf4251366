#pragma once
// Commands: every message exchanged with the lobby and room servers. A command writes its fields
// into a packet body after its key and reads them back from one; a received command runs against
// the session that received it, and a command of one session kind refuses any other.
#include "online/wire/MemoryStream.h"
#include "online/wire/WireValue.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Protocol {
class SerializableTypeRegister;
}

namespace CommandModel {

class ICommand;
class CommandHandle;

class ICommandSession {
public:
    virtual ~ICommandSession() = default;
    virtual void Send(const ICommand& command) = 0;
};

// What reading a command may need besides its bytes.
struct ReceiveContext {
    const Protocol::SerializableTypeRegister& Types;
    // The session that received the packet; null when a body is read outside a session.
    ICommandSession* Session = nullptr;
    // Where a command holding another (a reply's inner command) finds it; null: the default table.
    const CommandHandle* Handle = nullptr;
};

class ICommand {
public:
    virtual ~ICommand() = default;
    // Receipt is logged at debug level unless the command is one of the high-rate ones.
    virtual bool ShowDebugLog() const { return true; }
    virtual const std::string& Key() const = 0;
    // The fields, everything after the key, in wire order.
    virtual void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const = 0;
    virtual void OnReceive(ReceiveContext& context, Protocol::MemoryStream& stream) = 0;
    virtual void OnExecute(ICommandSession& session) = 0;

    // A packet body: the key as a tagged string, then the fields.
    void WriteToStream(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const;
};

// An unknown command key.
class CommandNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

// A command that belongs to one session class T; `CommandBase<CommandModel::ICommandSession>`
// serves any session.
template <class T>
class CommandBase : public CommandModel::ICommand {
public:
    void OnReceive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) final {
        if (context.Session && !dynamic_cast<T*>(context.Session))
            throw Protocol::InvalidCastException("Command " + Key() + " received on a session of another kind");
        Receive(context, stream);
    }
    void OnExecute(CommandModel::ICommandSession& session) final {
        T* typed = dynamic_cast<T*>(&session);
        if (!typed) throw Protocol::InvalidCastException("Command " + Key() + " sent to a session of another kind");
        Execute(*typed);
    }

protected:
    virtual void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) = 0;
    virtual void Execute(T& session) = 0;
};

}  // namespace ClientEngine

// The key of a command class, made once.
#define VANTOR_COMMAND_KEY(text)                          \
    static const std::string& StaticKey() {               \
        static const std::string key(text);               \
        return key;                                       \
    }                                                     \
    const std::string& Key() const override { return StaticKey(); }
