#pragma once
// The dialogs that exist once for the whole run. Each registers itself when created and
// is reached through T::instance() (null before creation and after destruction).
template <class T>
class Singleton
{
public:
    static T *instance() { return s_instance; }

protected:
    explicit Singleton(T *self) { s_instance = self; }
    ~Singleton() { s_instance = nullptr; }

private:
    static inline T *s_instance = nullptr;
};
