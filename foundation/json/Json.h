#pragma once
// The game's JSON library (namespace Vantor::Data::Json).
//
//   auto reply = JObject::Parse(text);                  // missing handle for an array or no value
//   int coins = reply->Get("data.user.coins")->OptInt(0); // absent paths read as JNone
//   auto req = JObject::New();
//   req->Set("uid", uid);                               // ints, floats, bools, texts, tokens
//   req->Set("items", JToken::Create(std::vector<int>{1, 2}));
//   std::string body = req->ToString();                 // compact, pure ASCII
//
//   std::string saved = JsonMapper::ToJson(record);     // records: see JsonMapper.h
//   auto record = JsonMapper::ToObject<UserRecord>(saved);
//
// Handles: JRef<T> shares tokens; an empty handle is "missing" (not JNull, not JNone). Copy() is the
// only deep copy. Every failure is a JsonException, JInvalidTypeException or JIndexOutOfRangeException.
#include "foundation/json/JCollection.h"
#include "foundation/json/JToken.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonMapper.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonWriter.h"
