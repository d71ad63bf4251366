#pragma once
// Requests and replies: a request carries an id text after its key; the server answers inside the
// envelope "RpcReply", which carries the same id and the reply command. The client only sends
// requests; serving one here fails as not implemented.
#include "online/engine/Command.h"

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace ClientEngine {

class RpcRequest;

class NotImplementedException : public std::logic_error {
public:
    NotImplementedException() : std::logic_error("The method or operation is not implemented.") {}
    using std::logic_error::logic_error;
};

enum class RpcError { Success = 0, Timeout = 1 };

// A reply to a waiting request whose body cannot be read (a type this process does not know, a
// corrupt field). The request is no longer waiting; the session cannot tell what the server did
// (a join it may have granted), so the link closes rather than leave the caller waiting for ever.
class UnreadableReplyException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A session that pairs replies with its waiting requests.
class IRpcSession {
public:
    virtual ~IRpcSession() = default;
    // The waiting request; an id that is not pending fails.
    virtual std::shared_ptr<RpcRequest> GetRpcRequest(const std::string& id) = 0;
    virtual void RemoveRpcRequest(const std::string& id) = 0;
};

using RpcDone = std::function<void(std::shared_ptr<CommandModel::ICommand> reply)>;

class RpcRequest : public CommandBase<CommandModel::ICommandSession> {
public:
    std::string Id;
    RpcError Error = RpcError::Success;
    RpcDone OnDone;
    // Held while the completion runs.
    std::mutex Lock;

    // The id, then the request's own fields.
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const final;

protected:
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) final;
    // Serving: the reply goes back on the same session inside "RpcReply".
    void Execute(CommandModel::ICommandSession& session) final;

    virtual void OnSendRpc(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const = 0;
    virtual void OnReceiveRpc(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) = 0;
    // The serving side; every request of the client fails here as not implemented.
    virtual void ExecuteRequestAsync(CommandModel::ICommandSession& session, RpcDone onDone);
};

class RpcReply final : public CommandBase<CommandModel::ICommandSession> {
public:
    // The id of the request answered.
    std::string Id;
    // The waiting request, when the receiving session knows it.
    std::shared_ptr<RpcRequest> Request;
    std::shared_ptr<CommandModel::ICommand> ReplyCommand;

    VANTOR_COMMAND_KEY("RpcReply")
    // The id, then the reply's tagged key and its fields.
    void OnSend(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const override;

protected:
    // Looks the request up in a pairing session before the inner reply is read, and executes the
    // inner reply at once (a reply does nothing by itself).
    void Receive(CommandModel::ReceiveContext& context, Protocol::MemoryStream& stream) override;
    // Completes the waiting request with the inner reply, once.
    void Execute(CommandModel::ICommandSession& session) override;
};

}  // namespace ClientEngine
