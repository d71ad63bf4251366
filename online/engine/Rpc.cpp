/*
 * Writes and reads the id that ties a reply to its request, and completes the waiting request when
 * the reply is executed. Receiving an RpcReply finds the request by id, then decodes the inner
 * command; executing it later removes the request from the session and calls OnDone.
 */
#include "online/engine/Rpc.h"

#include "online/engine/CommandHandle.h"
#include "online/wire/Logging.h"
#include "online/wire/ProtocolParser.h"

namespace ClientEngine {

using Protocol::MemoryStream;
using ProtocolBuffers::ProtocolParser;

void RpcRequest::OnSend(MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const {
    // The id is a plain string, not a tagged value.
    ProtocolParser::WriteString(stream, Id);
    OnSendRpc(stream, types);
}

void RpcRequest::Receive(CommandModel::ReceiveContext& context, MemoryStream& stream) {
    Id = ProtocolParser::ReadString(stream).value_or(std::string());
    OnReceiveRpc(context, stream);
}

void RpcRequest::Execute(CommandModel::ICommandSession& session) {
    // The callback may run after this request is gone, so the id is copied. The session is held by
    // plain pointer and has to outlive the callback.
    std::string id = Id;
    CommandModel::ICommandSession* to = &session;
    ExecuteRequestAsync(session, [id, to](std::shared_ptr<CommandModel::ICommand> reply) {
        RpcReply envelope;
        envelope.Id = id;
        envelope.ReplyCommand = std::move(reply);
        to->Send(envelope);
    });
}

void RpcRequest::ExecuteRequestAsync(CommandModel::ICommandSession&, RpcDone) { throw NotImplementedException(); }

void RpcReply::OnSend(MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const {
    if (!ReplyCommand) throw std::invalid_argument("RpcReply without a reply command");
    ProtocolParser::WriteString(stream, Request ? Request->Id : Id);
    ReplyCommand->WriteToStream(stream, types);
}

void RpcReply::Receive(CommandModel::ReceiveContext& context, MemoryStream& stream) {
    Id = ProtocolParser::ReadString(stream).value_or(std::string());
    auto* rpc = dynamic_cast<IRpcSession*>(context.Session);
    // Looked up before the inner command is read, so that a failure below can be tied to the
    // request it leaves unanswered.
    if (rpc) Request = rpc->GetRpcRequest(Id);
    const CommandModel::CommandHandle& handle = context.Handle ? *context.Handle : CommandModel::CommandHandle::Default();
    try {
        ReplyCommand = handle.OnReceiveCommand(context, stream);
    } catch (const std::exception& e) {
        // With no waiting request the original error passes on, and CommandClient drops just that
        // packet; the other exception makes it close the link.
        if (!Request) throw;
        rpc->RemoveRpcRequest(Id);
        throw UnreadableReplyException("The reply to request " + Id + " cannot be read: " + e.what());
    }
    if (context.Session) ReplyCommand->OnExecute(*context.Session);
}

void RpcReply::Execute(CommandModel::ICommandSession& session) {
    if (!Request) return;
    // OnDone runs under this non-recursive mutex, so it must not lock the same request again.
    std::lock_guard lock(Request->Lock);
    if (!Request->OnDone) return;
    Request->Error = RpcError::Success;
    if (auto* rpc = dynamic_cast<IRpcSession*>(&session)) rpc->RemoveRpcRequest(Request->Id);
    try {
        Request->OnDone(ReplyCommand);
    } catch (const std::exception& e) {
        Logging::LogFactory::ForContext("RpcReply")->Error("", e);
    }
}

}  // namespace ClientEngine
