// The hub of named notifications and named data models.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "prelude.h"

namespace game {

struct FacadeError : std::logic_error {
    using logic_error::logic_error;
};

class INotification {
public:
    virtual ~INotification() = default;
    virtual const std::string& Type() const = 0;
    virtual void SetType(std::string type) = 0;
    virtual const std::any& Body() const = 0;
    virtual void SetBody(std::any body) = 0;

    // Throws when the body is of another type.
    template <class T>
    const T& BodyAs() const {
        return std::any_cast<const T&>(Body());
    }
};

class Notification : public INotification {
public:
    explicit Notification(std::string type, std::any body = {});

    const std::string& Type() const override { return m_type; }
    void SetType(std::string type) override { m_type = std::move(type); }
    const std::any& Body() const override { return m_body; }
    // A string literal is kept as a std::string.
    void SetBody(std::any body) override;

    std::string ToString() const;

private:
    std::string m_type;
    std::any m_body;
};

// A responder that has been destroyed is never called. One that other threads notify must be removed from the facade
// before its destruction begins; the removal waits for their calls to return.
class INoticeResponder {
public:
    using NoticeList = std::optional<std::vector<std::string>>;

    INoticeResponder();
    INoticeResponder(const INoticeResponder&) = delete;
    INoticeResponder& operator=(const INoticeResponder&) = delete;
    virtual ~INoticeResponder();

    virtual NoticeList NotificationList() const = 0;
    virtual void NotifyHandler(const INotification& note) = 0;

private:
    friend class Facade;
    class Line;
    const std::shared_ptr<Line> line_;
};

class INoticeDispatcher {
public:
    virtual ~INoticeDispatcher() = default;
    virtual void RegisterResponder(INoticeResponder& responder) = 0;
    virtual void RemoveResponder(INoticeResponder& responder) = 0;
};

class ISender {
public:
    virtual ~ISender() = default;
    virtual void SendNotification(std::string type, std::any body = {}) = 0;
};

class IFacade : public INoticeDispatcher, public ISender {
public:
    virtual void NotifyObserver(const INotification& notification) = 0;
};

class IModel {
public:
    virtual ~IModel() = default;
};

class Model : public IModel {
public:
    static constexpr const char* NAME = "Model";
};

// Notifications may be sent from any thread and are delivered on it, in registration order. The rest is for the main
// thread. Misuse throws a FacadeError.
class Facade : public IFacade {
public:
    void NotifyObserver(const INotification& notification) final;
    void RegisterResponder(INoticeResponder& responder) final;
    void RemoveResponder(INoticeResponder& responder) final;
    void SendNotification(std::string type, std::any body = {}) final;

    void RegisterObserver(const std::string& name, INoticeResponder& responder);
    void RemoveObserver(const std::string& name, INoticeResponder& responder);

    void RegisterModel(const std::string& name, std::shared_ptr<Model> model);
    std::shared_ptr<Model> RetrieveModel(const std::string& name) const;

private:
    using Line = std::shared_ptr<INoticeResponder::Line>;

    std::set<Line> mResponderMap;
    std::mutex notifyMapGuard_;
    std::map<std::string, std::vector<Line>> mNotifyMap;
    std::map<std::string, std::shared_ptr<Model>> mModelMap;
};

class AppFacade : public Facade {
public:
    static std::shared_ptr<AppFacade> Instance();
    static void DestroyInstance();

    void RegisterModels();

private:
    static inline std::shared_ptr<AppFacade> _instance;
};

}  // namespace game
