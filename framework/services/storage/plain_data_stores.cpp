#include "framework/services/storage/plain_data_stores.h"

#include <cmath>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/system/player_prefs.h"
#include "framework/foundation/text/text_utils.h"
#include "framework/services/storage/data_utils.h"

namespace Tavrix {

using Engine::Culture;
using Engine::Value;

namespace {

const Culture& StoredNumbers() {
    return Culture::Invariant();
}

}  // namespace

// ---- PreferencesDataStore

Engine::PreferencesStore& PreferencesDataStore::Preferences() const {
    // The application's store is looked up on every use: PlayerPrefs may
    // reopen it over another folder.
    return preferences_ ? *preferences_ : Engine::PlayerPrefs::Store();
}

void PreferencesDataStore::Synchronize() {
    Preferences().Save();
}

bool PreferencesDataStore::HasKey(const std::string& key) {
    return Preferences().HasKey(key);
}

void PreferencesDataStore::DeleteKey(const std::string& key) {
    Preferences().DeleteKey(key);
}

OptionalText PreferencesDataStore::GetString(const std::string& key,
                                             const OptionalText& defaultValue) {
    if (auto text = Preferences().TryGetString(key)) return text;
    return defaultValue;
}

void PreferencesDataStore::SetString(const std::string& key, const std::string& value) {
    Preferences().SetString(key, value);
}

bool PreferencesDataStore::ReadString(const std::string& key, std::string& out) {
    return Preferences().TryGetString(key, out);
}

bool PreferencesDataStore::GetBool(const std::string& key, bool defaultValue) {
    auto& prefs = Preferences();
    return prefs.HasKey(key) ? prefs.GetInt(key, 0) != 0 : defaultValue;
}

void PreferencesDataStore::SetBool(const std::string& key, bool value) {
    Preferences().SetInt(key, value ? 1 : 0);
}

std::int32_t PreferencesDataStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Preferences().GetInt(key, defaultValue);
}

void PreferencesDataStore::SetInt(const std::string& key, std::int32_t value) {
    Preferences().SetInt(key, value);
}

std::int64_t PreferencesDataStore::GetLong(const std::string& key, std::int64_t defaultValue) {
    return DataUtils::SafeToLong(Preferences().GetString(key, std::string()), defaultValue,
                                 StoredNumbers());
}

void PreferencesDataStore::SetLong(const std::string& key, std::int64_t value) {
    Preferences().SetString(key, StoredNumbers().ToString(value));
}

float PreferencesDataStore::GetFloat(const std::string& key, float defaultValue) {
    return Preferences().GetFloat(key, defaultValue);
}

void PreferencesDataStore::SetFloat(const std::string& key, float value) {
    Preferences().SetFloat(key, value);
}

double PreferencesDataStore::GetDouble(const std::string& key, double defaultValue) {
    return DataUtils::SafeToDouble(Preferences().GetString(key, std::string()), defaultValue,
                                   StoredNumbers());
}

void PreferencesDataStore::SetDouble(const std::string& key, double value) {
    const Culture& culture = StoredNumbers();
    std::string text = culture.ToString(value, TextUtils::NUMBER_FORMAT_DOUBLE);
    auto back = culture.ParseDouble(text);
    const bool exact =
        back.ok() && (back.value == value || (std::isnan(value) && std::isnan(back.value)));
    if (!exact) text = culture.ToString(value);
    Preferences().SetString(key, text);
}

// ---- RAMDataStore

RAMDataStore::RAMDataStore() : RAMDataStore(std::make_shared<Engine::ValueMap>()) {}

RAMDataStore::RAMDataStore(std::shared_ptr<Engine::ValueMap> store)
    : dict_(std::move(store)), onRequireReload_(std::make_shared<DataStoreReloadEvent>()) {
    if (!dict_) throw Engine::ArgumentNullException("store");
}

RAMDataStore::RAMDataStore(std::shared_ptr<Engine::ValueMap> store,
                           ReloadHandler& onStoreRequireReload)
    : RAMDataStore(std::move(store)) {
    std::weak_ptr<DataStoreReloadEvent> event = onRequireReload_;
    onStoreRequireReload = [event] {
        if (auto alive = event.lock()) alive->Raise();
    };
}

const Value* RAMDataStore::Find(const std::string& key) const {
    return dict_->Find(Value(key));
}

bool RAMDataStore::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void RAMDataStore::DeleteKey(const std::string& key) {
    dict_->Remove(Value(key));
}

OptionalText RAMDataStore::GetString(const std::string& key, const OptionalText& defaultValue) {
    const Value* v = Find(key);
    if (!v || v->IsNull()) return defaultValue;
    return DataUtils::SafeToString(*v);
}

void RAMDataStore::SetString(const std::string& key, const std::string& value) {
    dict_->Set(Value(key), value);
}

bool RAMDataStore::GetBool(const std::string& key, bool defaultValue) {
    const Value* v = Find(key);
    return v ? DataUtils::SafeToBoolean(*v, defaultValue) : defaultValue;
}

void RAMDataStore::SetBool(const std::string& key, bool value) {
    dict_->Set(Value(key), value);
}

std::int32_t RAMDataStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    const Value* v = Find(key);
    return v ? DataUtils::SafeToInt(*v, defaultValue, StoredNumbers()) : defaultValue;
}

void RAMDataStore::SetInt(const std::string& key, std::int32_t value) {
    dict_->Set(Value(key), value);
}

std::int64_t RAMDataStore::GetLong(const std::string& key, std::int64_t defaultValue) {
    const Value* v = Find(key);
    return v ? DataUtils::SafeToLong(*v, defaultValue, StoredNumbers()) : defaultValue;
}

void RAMDataStore::SetLong(const std::string& key, std::int64_t value) {
    dict_->Set(Value(key), value);
}

float RAMDataStore::GetFloat(const std::string& key, float defaultValue) {
    const Value* v = Find(key);
    return v ? DataUtils::SafeToFloat(*v, defaultValue, StoredNumbers()) : defaultValue;
}

void RAMDataStore::SetFloat(const std::string& key, float value) {
    dict_->Set(Value(key), value);
}

double RAMDataStore::GetDouble(const std::string& key, double defaultValue) {
    const Value* v = Find(key);
    return v ? DataUtils::SafeToDouble(*v, defaultValue, StoredNumbers()) : defaultValue;
}

void RAMDataStore::SetDouble(const std::string& key, double value) {
    dict_->Set(Value(key), value);
}

Value RAMDataStore::GetObject(const std::string& key, const Value& defaultValue) {
    const Value* v = Find(key);
    return v ? *v : defaultValue;
}

void RAMDataStore::SetObject(const std::string& key, Value value) {
    dict_->Set(Value(key), std::move(value));
}

// ---- PrefixedDataStore

PrefixedDataStore::PrefixedDataStore(std::shared_ptr<IDataStore> targetStore, std::string prefix)
    : store_(std::move(targetStore)), prefix_(std::move(prefix)) {
    if (!store_) throw Engine::ArgumentNullException("targetStore");
    if (prefix_.empty()) throw Engine::ArgumentNullException("prefix");
    store_->AddOnRequireReload(ReloadHandler(this, &PrefixedDataStore::OnTargetRequireReload));
}

// The target may outlive this store; it must not keep calling into it.
PrefixedDataStore::~PrefixedDataStore() {
    store_->RemoveOnRequireReload(ReloadHandler(this, &PrefixedDataStore::OnTargetRequireReload));
}

const std::string& PrefixedDataStore::GetKey(const std::string& key) {
    auto it = keyCache_.find(key);
    if (it == keyCache_.end()) it = keyCache_.emplace(key, prefix_ + key).first;
    return it->second;
}

void PrefixedDataStore::DeleteKey(const std::string& key) {
    store_->DeleteKey(GetKey(key));
    keyCache_.erase(key);
}

// ---- ProxyDataStore

ProxyDataStore::~ProxyDataStore() {
    if (dataStore_)
        dataStore_->RemoveOnRequireReload(
            ReloadHandler(this, &ProxyDataStore::OnTargetRequireReload));
}

void ProxyDataStore::setDataStore(std::shared_ptr<IDataStore> target) {
    if (target == dataStore_) return;
    const ReloadHandler handler(this, &ProxyDataStore::OnTargetRequireReload);
    if (dataStore_) dataStore_->RemoveOnRequireReload(handler);
    dataStore_ = std::move(target);
    if (dataStore_) dataStore_->AddOnRequireReload(handler);
}

IDataStore& ProxyDataStore::Target() const {
    if (!dataStore_)
        throw Engine::NullReferenceException(
            "Object reference not set to an instance of an object.");
    return *dataStore_;
}

}  // namespace Tavrix
