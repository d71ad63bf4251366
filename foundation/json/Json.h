#pragma once
// The whole JSON library: tokens, containers, reader, writer and the object mapper.
#include "foundation/json/JCollection.h"
#include "foundation/json/JToken.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonReader.h"
#include "foundation/json/JsonWriter.h"
#include "foundation/json/JsonMapper.h"
