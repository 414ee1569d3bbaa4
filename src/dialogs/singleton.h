#pragma once
// The dialogs that exist once for the whole run. Each registers itself when created and
// is reached through T::instance() (null before creation and after destruction).
template <class T>
class Singleton
{
public:
    static T *instance() { return s_instance; }

protected:
    explicit Singleton(T *self) : m_self(self) { s_instance = self; }
    // A newer instance made meanwhile stays registered when an older one goes.
    ~Singleton()
    {
        if (s_instance == m_self)
            s_instance = nullptr;
    }

private:
    T *m_self;
    static inline T *s_instance = nullptr;
};
