// A template named in authored data ({"template": "Pieces/Coin"}). Shares the
// template, so what it names stays loaded while the reference lives.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

class Template;

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::shared_ptr<const Template> t) : template_(std::move(t)) {}

  const Template* get() const { return template_.get(); }
  const Template* operator->() const { return template_.get(); }
  const std::shared_ptr<const Template>& shared() const { return template_; }
  explicit operator bool() const { return template_ != nullptr; }
  friend bool operator==(const TemplateRef& ref, std::nullptr_t) { return ref.template_ == nullptr; }
  friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.template_ == b.template_; }

 private:
  std::shared_ptr<const Template> template_;
};

}  // namespace engine
